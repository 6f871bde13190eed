#!/usr/bin/env bash
# Two instances, each with its own data folder, kept in step by two real
# Syncthing daemons on this machine (127.0.0.1 only: no discovery, relays,
# NAT, usage reports or upgrade checks), each daemon with its own side of the
# shared folder. Driven and read through the accessibility tree:
# - a count on A shows on B;
# - B's folder paused, the same zikr counted on both, resumed: the counts
#   add up on both;
# - a section made on A, edited on B, another deleted on A: both end with
#   the same sections;
# - A killed with SIGKILL while counting: what it had stored before the kill
#   is there after the restart, on both.
# Every wait is a bounded poll; the daemons and apps are stopped on exit.
source "$(dirname "$0")/lib.sh"
HERE="$(cd "$(dirname "$0")" && pwd)"
command -v syncthing >/dev/null || fail "syncthing is needed (scripts/setup)"
T0=$SECONDS

# --- Syncthing -------------------------------------------------------------

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
ST_KEY="tazora-e2e-$(od -An -N8 -tx8 /dev/urandom | tr -d ' ')"
ST_FOLDER=tazora-e2e
declare -A ST_ID ST_LISTEN ST_GUI ST_PID

st_generate() { # st_generate NAME: a home with its keys, its id, two free ports
  syncthing generate --home="$WORK/st-$1" --no-default-folder --skip-port-probing \
    >"$WORK/st-$1.gen" 2>&1 || fail "syncthing generate: $(cat "$WORK/st-$1.gen")"
  ST_ID[$1]="$(sed -n 's/^.*Device ID: *//p' "$WORK/st-$1.gen")"
  [ -n "${ST_ID[$1]}" ] || fail "no device id from syncthing generate: $(cat "$WORK/st-$1.gen")"
  ST_LISTEN[$1]="$(free_port)"
  ST_GUI[$1]="$(free_port)"
}

# st_config SELF OTHER SIDE: the whole configuration, written over the one
# generate made: only the other daemon, at its static address, and the one
# folder, rescanned often and watched.
st_config() {
  cat >"$WORK/st-$1/config.xml" <<XML
<configuration version="36">
    <folder id="$ST_FOLDER" label="tazora" path="$3" type="sendreceive" rescanIntervalS="10" fsWatcherEnabled="true" fsWatcherDelayS="1" ignorePerms="false" autoNormalize="true">
        <filesystemType>basic</filesystemType>
        <device id="${ST_ID[$1]}"></device>
        <device id="${ST_ID[$2]}"></device>
        <minDiskFree unit="%">0</minDiskFree>
    </folder>
    <device id="${ST_ID[$1]}" name="$1" compression="metadata">
        <address>dynamic</address>
    </device>
    <device id="${ST_ID[$2]}" name="$2" compression="metadata">
        <address>tcp://127.0.0.1:${ST_LISTEN[$2]}</address>
    </device>
    <gui enabled="true" tls="false">
        <address>127.0.0.1:${ST_GUI[$1]}</address>
        <apikey>$ST_KEY</apikey>
    </gui>
    <options>
        <listenAddress>tcp://127.0.0.1:${ST_LISTEN[$1]}</listenAddress>
        <globalAnnounceEnabled>false</globalAnnounceEnabled>
        <localAnnounceEnabled>false</localAnnounceEnabled>
        <relaysEnabled>false</relaysEnabled>
        <natEnabled>false</natEnabled>
        <urAccepted>-1</urAccepted>
        <autoUpgradeIntervalH>0</autoUpgradeIntervalH>
        <startBrowser>false</startBrowser>
        <crashReportingEnabled>false</crashReportingEnabled>
        <reconnectionIntervalS>1</reconnectionIntervalS>
        <setLowPriority>false</setLowPriority>
        <minHomeDiskFree unit="%">0</minHomeDiskFree>
    </options>
</configuration>
XML
}

st_start() { # st_start NAME
  STNOUPGRADE=1 STNORESTART=1 syncthing serve --home="$WORK/st-$1" --no-browser --no-restart \
    --no-upgrade --logfile="$WORK/st-$1.log" --logflags=2 >"$WORK/st-$1.out" 2>&1 &
  ST_PID[$1]=$!
}

st_api() { # st_api NAME METHOD PATH [JSON]: the daemon's REST API
  python3 - "$2" "http://127.0.0.1:${ST_GUI[$1]}$3" "$ST_KEY" "${4:-}" <<'PY'
import sys, urllib.request
method, url, key, body = sys.argv[1:]
request = urllib.request.Request(url, method=method, data=body.encode() if body else None,
                                 headers={"X-API-Key": key, "Content-Type": "application/json"})
with urllib.request.urlopen(request, timeout=10) as response:
    sys.stdout.write(response.read().decode())
PY
}

st_connected() { # st_connected NAME: it has a connection to the other daemon
  st_api "$1" GET /rest/system/connections 2>/dev/null | python3 -c '
import json, sys
sys.exit(0 if any(c.get("connected") for c in json.load(sys.stdin)["connections"].values()) else 1)' \
    2>/dev/null
}

st_folder_state() { # st_folder_state NAME: idle, scanning, syncing, paused…
  st_api "$1" GET "/rest/db/status?folder=$ST_FOLDER" 2>/dev/null \
    | python3 -c 'import json, sys; print(json.load(sys.stdin).get("state", ""))' 2>/dev/null
}

# st_paused NAME: its folder is paused, in its configuration and in the
# running daemon (which then gives the folder no state at all).
st_paused() {
  st_api "$1" GET "/rest/config/folders/$ST_FOLDER" 2>/dev/null \
    | python3 -c 'import json, sys; sys.exit(0 if json.load(sys.stdin)["paused"] else 1)' 2>/dev/null \
    && [ -z "$(st_folder_state "$1")" ]
}

st_pause() { # st_pause NAME true|false: pauses or resumes its folder
  st_api "$1" PATCH "/rest/config/folders/$ST_FOLDER" "{\"paused\": $2}" >/dev/null \
    || fail "could not set the folder's pause on $1"
}

# --- the two instances -----------------------------------------------------

SIDE_A="$WORK/side-a"
SIDE_B="$WORK/side-b"
DATA_A="$DATA"
DATA_B="$WORK/data-b"
mkdir -p "$SIDE_A" "$SIDE_B" "$DATA_B"
APP_PIDS=
declare -A PID WINDOW DATA_OF=([A]="$DATA_A" [B]="$DATA_B")

# What the tree and the daemons showed, when a step fails (nothing here may
# stop the script before it is all said).
diagnose() {
  set +e
  local n
  for n in A B; do
    if [ -n "${PID[$n]:-}" ] && kill -0 "${PID[$n]}" 2>/dev/null; then
      echo "--- what $n's accessibility tree shows:"
      "$A11Y_PY" "$HERE/a11y_find.py" "${PID[$n]}" dump "" 5 2>&1 | head -200 | sed 's/^/  | /'
    fi
    echo "--- $n's app log:"
    tail -20 "$WORK/app-$n.log" 2>/dev/null | sed 's/^/  | /'
    echo "--- $n's side of the folder:"
    ls -la "$WORK/side-${n,,}" "$WORK/side-${n,,}/tazora" 2>&1 | sed 's/^/  | /'
  done
  for n in a b; do
    echo "--- syncthing $n (folder: $(st_folder_state "$n")):"
    tail -15 "$WORK/st-$n.log" 2>/dev/null | sed 's/^/  | /'
  done
}
fail() {
  echo "FAIL: $* (after $((SECONDS - T0)) s)"
  diagnose
  # TAZORA_E2E_KEEP: a folder to keep both data folders, both sides and
  # the screen in.
  if [ -n "${TAZORA_E2E_KEEP:-}" ]; then
    cp -r "$DATA_A" "$DATA_B" "$SIDE_A" "$SIDE_B" "$TAZORA_E2E_KEEP/"
    import -window root "$TAZORA_E2E_KEEP/screen.png"
  fi
  exit 1
}

stop_all() {
  local p
  for p in $APP_PIDS "${ST_PID[a]:-}" "${ST_PID[b]:-}"; do
    [ -n "$p" ] && kill "$p" 2>/dev/null || true
  done
  # The daemons close their databases on SIGTERM; give them a moment before
  # their homes go.
  for _ in $(seq 30); do
    kill -0 "${ST_PID[a]:-0}" 2>/dev/null || kill -0 "${ST_PID[b]:-0}" 2>/dev/null || break
    sleep 0.1
  done
  for p in "${ST_PID[a]:-}" "${ST_PID[b]:-}"; do
    [ -n "$p" ] && kill -9 "$p" 2>/dev/null || true
  done
}
trap 'stop_all; a11y_stop; cleanup' EXIT

# launch NAME: starts that instance on its data folder; its window is
# renamed NAME, so that each is found by its own name.
launch() {
  "$APP" --data-dir "${DATA_OF[$1]}" >>"$WORK/app-$1.log" 2>&1 &
  PID[$1]=$!
  APP_PIDS="$APP_PIDS ${PID[$1]}"
  local wid=
  for _ in $(seq 300); do
    wid="$(xdotool search --onlyvisible --pid "${PID[$1]}" 2>/dev/null | head -1 || true)"
    [ -n "$wid" ] && break
    kill -0 "${PID[$1]}" 2>/dev/null || fail "$1 exited at start"
    sleep 0.1
  done
  [ -n "$wid" ] || fail "$1's window did not appear"
  xdotool set_window --name "$1" "$wid"
  WINDOW[$1]="$wid"
  # Side by side, so that the mouse over one is over that one.
  xdotool windowmove "$wid" "$([ "$1" = A ] && echo 0 || echo 440)" 0 windowsize "$wid" 420 820 \
    2>/dev/null || true
  ax "$1" shown 'أذكار الصباح' 40 >/dev/null || fail "$1's sections page did not appear"
}

ax() { # ax NAME shown|gone|activate|focus|… TEXT [SECONDS]: a11y_find.py on it
  local n="$1"
  shift
  "$A11Y_PY" "$HERE/a11y_find.py" "${PID[$n]}" "$@"
}

# type_in NAME FIELD TEXT: clicks the field of NAME (found by its name) and
# puts TEXT in place of what it holds.
type_in() {
  local where x y w h
  where="$(ax "$1" where "$2" 20)" || fail "$1: no field \"$2\""
  read -r x y w h <<<"$where"
  WID="${WINDOW[$1]}"
  xdotool windowactivate --sync "$WID" 2>/dev/null || true
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
  sleep 0.3
  keys ctrl+a
  paste_text "$3"
}

# count_on NAME TIMES: presses the reader's counter of NAME that often,
# through the tree (a press needs no window focus).
count_on() {
  for _ in $(seq "$2"); do
    ax "$1" activate "عدّ، المتبقي" 20 || fail "no counter on $1"
  done
}

counter() { # counter NAME LEFT TOTAL: the reader of NAME shows LEFT of TOTAL left
  ax "$1" named "عدّ، المتبقي $2 من $3" "${4:-60}" >/dev/null \
    || fail "$1 does not show $2 of $3 left"
}

# The sections page makes only the cards in and near its view, and keeps
# the cards of removed sections, hidden, for reuse: a card is looked for
# among those shown at both ends of the page, which together hold them all.
wheel() { # wheel NAME 4|5: turns the mouse wheel over NAME's page, up or down
  xdotool windowactivate --sync "${WINDOW[$1]}" 2>/dev/null || true
  xdotool mousemove --window "${WINDOW[$1]}" 210 600 click --repeat 12 --delay 30 "$2" 2>/dev/null || true
  sleep 0.4
}

card() { # card NAME TITLE SECONDS: waits until NAME has a card of TITLE
  local end=$((SECONDS + $3))
  while :; do
    ax "$1" shown "$2، " 1 >/dev/null 2>&1 && return 0
    wheel "$1" 5
    ax "$1" shown "$2، " 1 >/dev/null 2>&1 && return 0
    wheel "$1" 4
    [ "$SECONDS" -lt "$end" ] || return 1
  done
}

no_card() { # no_card NAME TITLE SECONDS: waits until NAME has no card of TITLE
  local end=$((SECONDS + $3))
  while :; do
    wheel "$1" 4
    if ax "$1" gone "$2، " 1 2>/dev/null; then
      wheel "$1" 5
      ax "$1" gone "$2، " 1 2>/dev/null && return 0
    fi
    [ "$SECONDS" -lt "$end" ] || return 1
  done
}

open_section() { # open_section NAME TITLE: its reader, from its card
  card "$1" "$2" 30 || fail "$1: no card \"$2\""
  ax "$1" activate "$2، " 10 || fail "$1: card \"$2\" does not open"
}

close_reader() { # close_reader NAME: back to the sections page
  WID="${WINDOW[$1]}"
  keys Escape
  ax "$1" shown 'أذكار الصباح' 20 >/dev/null || fail "$1 did not go back to the sections"
}

options_of() { # options_of NAME TITLE: the section's options sheet
  card "$1" "$2" 30 || fail "$1: no card \"$2\""
  ax "$1" focus "$2، " 30 || fail "$1: no card \"$2\" to focus"
  WID="${WINDOW[$1]}"
  keys shift+F10
}

stored() { # stored NAME KEY: the JSON value of KEY in NAME's preferences.json
  python3 - "${DATA_OF[$1]}/preferences.json" "$2" <<'PY'
import json, sys
prefs = json.load(open(sys.argv[1], encoding="utf-8"))
print(json.dumps(prefs.get(sys.argv[2]), ensure_ascii=False, sort_keys=True))
PY
}

stored_count() { # stored_count NAME ZIKR: today's count of ZIKR in NAME's store
  python3 - "${DATA_OF[$1]}/preferences.json" "$2" <<'PY'
import json, sys
prefs = json.load(open(sys.argv[1], encoding="utf-8"))
print(json.loads(prefs.get("progressCounts") or "{}").get(sys.argv[2], 0))
PY
}

# Two sections of the user's own, made on A before sync: one zikr said five
# times, one said 33 times (counted in a burst below), and one to delete.
python3 - "$DATA_A/preferences.json" "$SIDE_A" <<'PY'
import json, sys
def section(n, title, count):
    kind = f"custom_170000000000000{n}"
    return json.dumps({"title": title, "icon": 983726, "iconType": "icon",
                       "iconColor": 4294967295, "color": 4282337950,
                       "textColor": 4279969314, "type": kind, "enabled": True,
                       "isImmutable": False,
                       "azkar": [{"id": f"{kind}#0", "text": "سبحان الله", "count": count,
                                  "info": ""}]}, ensure_ascii=False)
json.dump({"syncFolder": sys.argv[2], "prayerPlaceHintDismissed": True,
           "userSections": [section(1, "ورد المزامنة", 5), section(2, "ورد العد", 33),
                            section(3, "قسم للحذف", 1)]},
          open(sys.argv[1], "w", encoding="utf-8"), ensure_ascii=False)
PY
printf '{"syncFolder": "%s", "prayerPlaceHintDismissed": true}' "$SIDE_B" >"$DATA_B/preferences.json"

st_generate a
st_generate b
st_config a b "$SIDE_A"
st_config b a "$SIDE_B"
st_start a
st_start b

start_x
start_a11y
trap 'stop_all; a11y_stop; cleanup' EXIT

for _ in $(seq 600); do
  st_connected a && st_connected b && break
  sleep 0.2
done
st_connected a && st_connected b || fail "the two daemons did not connect"
echo "syncthing connected after $((SECONDS - T0)) s"

launch A
launch B

# --- a count on A shows on B -----------------------------------------------

card B "ورد المزامنة" 90 || fail "A's sections did not reach B"
open_section A "ورد المزامنة"
counter A 5 5 20
count_on A 1
counter A 4 5 20
open_section B "ورد المزامنة"
counter B 4 5
echo "count on A seen on B after $((SECONDS - T0)) s"

# --- B paused: the same zikr counted on both adds up -------------------------

st_pause b true
for _ in $(seq 100); do
  st_paused b && break
  sleep 0.2
done
st_paused b || fail "B's folder did not pause"
B_FILE="$SIDE_B/tazora/$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["syncDeviceId"])' \
  "$DATA_B/preferences.json").json"
[ -f "$B_FILE" ] || fail "B's device file is not on its side: $B_FILE"
B_BEFORE="$(md5sum <"$B_FILE")"
count_on A 2
count_on B 1
counter A 2 5 20
counter B 3 5 20
# B's count is in its file on its side, and stays there while paused.
for _ in $(seq 200); do
  [ "$(md5sum <"$B_FILE")" != "$B_BEFORE" ] && break
  sleep 0.1
done
[ "$(md5sum <"$B_FILE")" != "$B_BEFORE" ] || fail "B did not write its count to its file"
sleep 3
counter A 2 5 1
st_pause b false
counter A 1 5
counter B 1 5
echo "paused counts added up after $((SECONDS - T0)) s"
close_reader A
close_reader B

# --- sections: made on A, edited on B, another deleted on A ------------------

ax A activate "قسم جديد" 20 || fail "A: no \"قسم جديد\""
type_in A "اسم القسم" "قسم من أ"
ax A reach "إضافة أول ذكر" 20 || fail "A: no \"إضافة أول ذكر\""
type_in A "نص الذكر" "الحمد لله"
ax A activate "حفظ" 20 || fail "A: the zikr editor has no \"حفظ\""
ax A where "الذكر 1: الحمد لله" 20 >/dev/null || fail "A: the zikr is not in the section"
ax A activate "حفظ" 20 || fail "A: the section editor has no \"حفظ\""
card A "قسم من أ" 20 || fail "A: the new section is not on the sections page"

card B "قسم من أ" 90 || fail "A's new section did not reach B"
options_of B "قسم من أ"
ax B activate "تعديل القسم" 20 || fail "B: no \"تعديل القسم\""
type_in B "اسم القسم" "قسم عدّله ب"
ax B activate "حفظ" 20 || fail "B: the section editor has no \"حفظ\""
card B "قسم عدّله ب" 20 || fail "B: the edited section is not shown"

options_of A "قسم للحذف"
ax A activate "حذف القسم" 20 || fail "A: no \"حذف القسم\""
ax A press "حذف" 20 || fail "A: the delete dialog did not ask"
no_card A "قسم للحذف" 20 || fail "A still shows the deleted section"

card A "قسم عدّله ب" 90 || fail "B's edit did not reach A"
no_card B "قسم للحذف" 90 || fail "A's deletion did not reach B"
for n in A B; do
  no_card "$n" "قسم من أ" 5 || fail "$n still shows the section under its old name"
done
echo "sections in step after $((SECONDS - T0)) s"

# --- A killed with SIGKILL in the middle of counting -------------------------

open_section A "ورد العد"
counter A 33 33 20
count_on A 6
counter A 27 33 20
# What A has stored: wait for the burst to land, then count on and kill A
# while it still counts.
for _ in $(seq 100); do
  [ "$(stored_count A custom_1700000000000002#0)" = 6 ] && break
  sleep 0.1
done
[ "$(stored_count A custom_1700000000000002#0)" = 6 ] || fail "A did not store its six counts"
WID="${WINDOW[A]}"
xdotool windowactivate --sync "$WID" 2>/dev/null || true
ax A focus "عدّ، المتبقي 27 من 33" 10 || fail "A: the counter takes no focus"
xdotool key --delay 60 space space space space
kill -9 "${PID[A]}"
wait "${PID[A]}" 2>/dev/null || true
KEPT="$(stored_count A custom_1700000000000002#0)"
echo "A killed with $KEPT counts stored (6 before, 4 pressed after)"
[ "$KEPT" -ge 6 ] && [ "$KEPT" -le 10 ] || fail "A's store holds $KEPT counts"
launch A
open_section A "ورد العد"
ax A shown "عدّ، المتبقي " 20 >/dev/null || fail "A: no counter after the restart"
LEFT_A="$(ax A shown "عدّ، المتبقي " 5 | sed -n 's/^عدّ، المتبقي \([0-9]*\) من 33$/\1/p')"
[ -n "$LEFT_A" ] && [ "$LEFT_A" -le $((33 - KEPT)) ] \
  || fail "A lost counts: $LEFT_A left of 33 after the restart, $KEPT were stored"
[ "$LEFT_A" -ge $((33 - 10)) ] || fail "A counts more than was pressed: $LEFT_A left of 33"
open_section B "ورد العد"
counter B "$LEFT_A" 33
# The five-times zikr too, and the sections, after the restart.
close_reader A
card A "قسم عدّله ب" 20 || fail "A lost the edited section"
no_card A "قسم للحذف" 5 || fail "the deleted section came back on A"
echo "nothing lost to the kill after $((SECONDS - T0)) s"

# --- both end the same -------------------------------------------------------

for n in A B; do
  WID="${WINDOW[$n]}"
  keys ctrl+q
  for _ in $(seq 100); do
    kill -0 "${PID[$n]}" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "${PID[$n]}" 2>/dev/null && fail "$n did not quit"
done
for key in userSections sectionsOrder progressCounts; do
  [ "$(stored A "$key")" = "$(stored B "$key")" ] \
    || fail "$key differs: A $(stored A "$key") B $(stored B "$key")"
done
# One writer per file: Syncthing made no conflict copy, and left nothing
# but the two device files on either side.
for side in "$SIDE_A" "$SIDE_B"; do
  files="$(ls -A "$side/tazora")"
  [ "$(wc -l <<<"$files")" -eq 2 ] && ! grep -qv '^[0-9a-f]\{16\}\.json$' <<<"$files" \
    || fail "$side/tazora holds more than the two device files: $files"
done
echo "e2e sync with syncthing: ok ($((SECONDS - T0)) s)"
