#!/usr/bin/env bash
# The days kept, and moving everything to a fresh folder, through the real
# binary under faketime (its wall clock set to each day; Qt's timers run on
# the real monotonic clock).
#  1. On 13, 14 and 15 December 2026 the morning azkar are completed in the
#     app: all but the last zikr counted already that day, the last one
#     counted in the reader (opened with --open). Each start is on a new
#     day, so the day before is recorded at the rollover or as it was kept.
#  2. On the 15th in the evening "سجلّي" (Ctrl+H) shows a current morning
#     streak of three days, read through the accessibility tree.
#  3. A backup is written from the settings tab ("نسخ احتياطي", its save
#     dialog accepted with the name it offers) while the app runs.
#  4. tazora --import-backup FILE --replace into a fresh folder: its
#     preferences.json holds the section of one's own, the favourites and
#     the three days. A damaged copy of the file is refused (status 4) and
#     a file that is no backup too (status 3), changing nothing.
#  5. With the app open on that folder, an --import-backup --merge is handed
#     to it: the app says so, shows the new section and stores it.
source "$(dirname "$0")/lib.sh"
FAKETIME_LIB="$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 2>/dev/null | head -1)"
[ -n "$FAKETIME_LIB" ] || fail "faketime is needed (scripts/setup)"
start_x
start_a11y
PY="$A11Y_PY"
export HOME="$WORK/home" # where the save dialog starts (no Documents folder)
mkdir -p "$HOME"

start_app_at() { # "YYYY-MM-DD HH:MM:SS" [args...]
  local at="$1"
  shift
  TZ=UTC FAKETIME="@$at" FAKETIME_DONT_FAKE_MONOTONIC=1 LD_PRELOAD="$FAKETIME_LIB" \
    "$APP" --data-dir "$DATA" "$@" >"$WORK/app.log" 2>&1 &
  APP_PID=$!
}
# The node named exactly NAME, whatever its role and wherever it is (a tab
# is no push button, and a settings row may be scrolled away, which
# a11y_find.py does not look for): A11Y_DO=press presses it, A11Y_DO=where
# prints its middle on the screen.
A11Y_NODE_PY="$(cat <<'PY'
import os, sys, time, warnings
warnings.simplefilter("ignore", DeprecationWarning)
import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi
pid, name = int(sys.argv[1]), sys.argv[2]
def walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)
end = time.monotonic() + 10
while time.monotonic() < end:
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or app.get_process_id() != pid:
            continue
        for node in walk(app):
            if (node.get_name() or "").strip() != name:
                continue
            if os.environ.get("A11Y_DO") == "where":
                box = node.get_extents(Atspi.CoordType.SCREEN)
                if box.width > 0:
                    print(box.x + box.width // 2, box.y + box.height // 2)
                    sys.exit(0)
            elif node.get_n_actions() > 0:
                actions = [Atspi.Action.get_action_name(node, k) for k in range(node.get_n_actions())]
                node.do_action(actions.index("Press") if "Press" in actions else 0)
                sys.exit(0)
    time.sleep(0.2)
sys.exit(f"nothing named {name!r}")
PY
)"
press_named() { A11Y_DO=press "$PY" -c "$A11Y_NODE_PY" "$APP_PID" "$1"; }
# Clicks it with the mouse: Qt's own dialogs do not answer the accessibility
# Press action in this Qt.
click_named() {
  local at
  at="$(A11Y_DO=where "$PY" -c "$A11Y_NODE_PY" "$APP_PID" "$1")" || return 1
  xdotool mousemove $at click 1
}
quit_app() {
  keys ctrl+q
  wait_exit || fail "did not quit on Ctrl+Q"
  [ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS"
}

# A section of one's own and two favourites, as the app stores them.
"$PY" - "$DATA/preferences.json" <<'PY'
import json, sys
section = {"title": "وردي", "icon": 57583, "iconType": "icon", "iconColor": 4294967295,
           "color": 4278090859, "textColor": 4278190080, "type": "custom_7", "enabled": True,
           "isImmutable": False,
           "azkar": [{"id": "custom_7#0", "text": "لا إله إلا الله", "count": 100, "info": ""}]}
prefs = {"userSections": [json.dumps(section, ensure_ascii=False, separators=(",", ":"))],
         "favorites": ["custom_7#0", "أذكار الصباح#2"]}
json.dump(prefs, open(sys.argv[1], "w", encoding="utf-8"), ensure_ascii=False)
PY

for day in 2026-12-13 2026-12-14 2026-12-15; do
  # All of the morning but its last zikr (39, said once) counted that day.
  "$PY" - "$DATA/preferences.json" "$day" <<'PY'
import json, sys
path, day = sys.argv[1], sys.argv[2]
prefs = json.load(open(path, encoding="utf-8"))
prefs["progressDay"] = day
prefs["progressCounts"] = json.dumps({f"أذكار الصباح#{i}": 100 for i in range(38)},
                                     ensure_ascii=False)
json.dump(prefs, open(path, "w", encoding="utf-8"), ensure_ascii=False)
PY
  start_app_at "$day 08:00:00" --open "أذكار الصباح"
  wait_window || fail "window did not appear on $day"
  # The reader opens on the first zikr not yet complete, the last one,
  # once the splash (1.8 s and a fade) has handed over.
  sleep 4
  keys space
  sleep 1
  quit_app
done

"$PY" - "$DATA/preferences.json" <<'PY' || fail "the three days are not in the store"
import json, sys
prefs = json.load(open(sys.argv[1], encoding="utf-8"))
sections = prefs.get("historySections", [])
history = prefs.get("history", [])
morning = sections.index("أذكار الصباح=أذكار الصباح")
days = [e.split(" ")[0] for e in history if f" {morning}=39" in f" {e} "]
if days != ["2026-12-13", "2026-12-14", "2026-12-15"]:
    sys.exit(f"history {history!r}, sections {sections!r}")
PY

# --- the streak on "سجلّي" --------------------------------------------------
start_app_at "2026-12-15 20:00:00"
wait_window || fail "window did not appear"
a11y shown 'أذكار الصباح' 20 >/dev/null || fail "the sections page did not appear"
keys ctrl+h
STREAK="$(a11y shown 'أذكار الصباح، السلسلة الحالية: 3 أيام' 15)" \
  || fail "no morning streak of three days on the history page"
echo "streak: $STREAK"
a11y shown 'الثلاثاء 15 ديسمبر 2026 م: أتممت أذكار الصباح' 5 >/dev/null \
  || fail "today's cell does not say the morning is complete"

# --- a backup from the settings tab ----------------------------------------
keys Escape
press_named 'الإعدادات' || fail "no settings tab"
press_named 'نسخ احتياطي' || fail "no backup row"
BACKUP="$HOME/tazora-backup-2026-12-15.json"
# The save dialog starts on the offered name in the home folder: accept it
# (Qt's own dialog here; its accept button reads "افتح" in Arabic).
sleep 1.5
click_named 'افتح' || fail "no accept button in the save dialog"
for _ in $(seq 50); do
  [ -s "$BACKUP" ] && break
  sleep 0.2
done
[ -s "$BACKUP" ] || fail "no backup written by the save dialog ($(ls -A "$HOME"))"
a11y shown 'حُفظت النسخة الاحتياطية' 10 >/dev/null || fail "no word that the backup was saved"
quit_app

# --- restoring into a fresh folder from the command line --------------------
FRESH="$WORK/fresh"
set +e
"$APP" --data-dir "$FRESH" --import-backup "$BACKUP" --replace >"$WORK/import.log" 2>&1
status=$?
set -e
[ "$status" -eq 0 ] || fail "import: status $status: $(cat "$WORK/import.log")"
"$PY" - "$FRESH/preferences.json" <<'PY' || fail "the fresh folder does not hold what was backed up"
import json, sys
prefs = json.load(open(sys.argv[1], encoding="utf-8"))
sections = [json.loads(s) for s in prefs.get("userSections", [])]
if [s["type"] for s in sections] != ["custom_7"] or sections[0]["title"] != "وردي":
    sys.exit(f"userSections {sections!r}")
if prefs.get("favorites") != ["custom_7#0", "أذكار الصباح#2"]:
    sys.exit(f"favorites {prefs.get('favorites')!r}")
names = prefs.get("historySections", [])
morning = names.index("أذكار الصباح=أذكار الصباح")
days = [e.split(" ")[0] for e in prefs.get("history", []) if f" {morning}=39" in f" {e} "]
if days != ["2026-12-13", "2026-12-14", "2026-12-15"]:
    sys.exit(f"history {prefs.get('history')!r}")
PY

# Refused files change nothing.
cp "$FRESH/preferences.json" "$WORK/before.json"
head -c 300 "$BACKUP" >"$WORK/cut.json"
printf 'not a backup' >"$WORK/other.json"
for case in "cut.json:4" "other.json:3"; do
  set +e
  "$APP" --data-dir "$FRESH" --import-backup "$WORK/${case%%:*}" --merge >"$WORK/import.log" 2>&1
  status=$?
  set -e
  [ "$status" -eq "${case##*:}" ] || fail "${case%%:*}: status $status: $(cat "$WORK/import.log")"
  cmp -s "$FRESH/preferences.json" "$WORK/before.json" || fail "${case%%:*} changed the store"
done
set +e
"$APP" --data-dir "$FRESH" --import-backup "$BACKUP" >"$WORK/import.log" 2>&1
status=$?
set -e
[ "$status" -eq 2 ] || fail "no --merge/--replace: status $status"

# --- an import while the app runs on the folder goes through the app --------
"$PY" - "$BACKUP" "$WORK/more.json" <<'PY'
import json, sys
backup = json.load(open(sys.argv[1], encoding="utf-8"))
section = dict(backup["sections"][0], title="أذكار السفر", type="custom_8",
               azkar=[{"id": "custom_8#0", "text": "الله أكبر", "count": 3, "info": ""}])
backup.update(sections=[section], sectionsOrder=[], favorites=["custom_8#0"], history=[],
              historySections=[])
json.dump(backup, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False)
PY
DATA="$FRESH" start_app
wait_window || fail "window did not appear on the fresh folder"
a11y shown 'أذكار الصباح' 20 >/dev/null || fail "the sections page did not appear"
"$APP" --data-dir "$FRESH" --import-backup "$WORK/more.json" --merge >"$WORK/import.log" 2>&1 \
  || fail "import beside the app: $(cat "$WORK/import.log")"
grep -q 'handed to the Tazora running' "$WORK/import.log" || fail "not handed over: $(cat "$WORK/import.log")"
a11y shown 'دُمجت النسخة الاحتياطية مع بياناتك.' 10 >/dev/null || fail "the app did not say it merged"
# The merged section comes last, after the five built-in ones and the
# folder's own: scroll down to it.
xdotool mousemove --window "$WID" 210 600 click --repeat 12 --delay 50 5
a11y shown 'أذكار السفر' 10 >/dev/null || fail "the merged section is not shown"
quit_app
"$PY" - "$FRESH/preferences.json" <<'PY' || fail "the app did not keep the merged section"
import json, sys
prefs = json.load(open(sys.argv[1], encoding="utf-8"))
types = [json.loads(s)["type"] for s in prefs.get("userSections", [])]
if types != ["custom_7", "custom_8"] or prefs.get("favorites")[-1] != "custom_8#0":
    sys.exit(f"types {types!r}, favorites {prefs.get('favorites')!r}")
PY
echo "e2e history and backup: ok"
