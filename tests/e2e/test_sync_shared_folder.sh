#!/usr/bin/env bash
# Instances, each with its own data folder, synced through one plain shared
# folder (no sync engine): a count made on A shows in the accessibility tree
# on the morning card of B, which runs while A counts, and of C, which starts
# only after A's file is there. A killed with SIGKILL after a count and
# started again still shows it, and the folder holds nothing but the device
# files.
source "$(dirname "$0")/lib.sh"
start_x
start_a11y
SHARED="$WORK/shared"
DATA_B="$WORK/data-b"
DATA_C="$WORK/data-c"
mkdir -p "$SHARED" "$DATA_B" "$DATA_C"
for d in "$DATA" "$DATA_B" "$DATA_C"; do
  printf '{"syncFolder": "%s"}' "$SHARED" >"$d/preferences.json"
done

card() { # card PID PREFIX: the morning card of that instance reads PREFIX
  "$A11Y_PY" "$(dirname "$0")/a11y_find.py" "$1" shown "أذكار الصباح، $2" 20 >/dev/null
}

# Starts another instance on DIR, its PID in OTHER_PID; its window is
# renamed NAME so that A's is the one the helpers find.
start_other() { # start_other DIR NAME
  "$APP" --data-dir "$1" >"$WORK/app-$2.log" 2>&1 &
  OTHER_PID=$!
  OTHERS="$OTHERS $OTHER_PID"
  local wid=
  for _ in $(seq 150); do
    wid="$(xdotool search --onlyvisible --pid "$OTHER_PID" 2>/dev/null | head -1 || true)"
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || fail "$2's window did not appear"
  xdotool set_window --name "$2" "$wid"
}
OTHERS=
trap 'for p in $OTHERS; do kill "$p" 2>/dev/null || true; done; a11y_stop; cleanup' EXIT

# B first, running while A counts.
start_other "$DATA_B" B
B_PID=$OTHER_PID

# A counts the first morning zikr (said once): one complete.
start_counting_morning
card "$B_PID" "أتممت 1 من" || { cat "$WORK/app-B.log"; fail "B does not show A's count"; }

keys Escape
sleep 0.8
kill -9 "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=
start_app
wait_window || fail "A did not start again"
card "$APP_PID" "أتممت 1 من" || fail "A lost its count"
ls "$SHARED/tazora" | grep -qv '\.json$' && fail "files other than device files in the folder: $(ls "$SHARED/tazora")"
[ "$(ls "$SHARED/tazora" | wc -l)" -eq 2 ] || fail "expected two device files: $(ls "$SHARED/tazora")"

# C starts only now, with A's count already in the folder.
start_other "$DATA_C" C
card "$OTHER_PID" "أتممت 1 من" || { cat "$WORK/app-C.log"; fail "C, started after, does not show A's count"; }
keys ctrl+q
wait_exit || fail "A did not quit"
echo "e2e sync shared folder: ok"
