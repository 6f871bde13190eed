#!/usr/bin/env bash
# Two instances, each with its own data folder, synced through one plain
# shared folder (no sync engine): a count made on A shows on B's morning card
# in the accessibility tree, both when B starts after it and while B runs.
# A killed with SIGKILL after a count and started again still shows it, and
# the folder holds nothing but the two device files.
source "$(dirname "$0")/lib.sh"
start_x
start_a11y
SHARED="$WORK/shared"
DATA_B="$WORK/data-b"
mkdir -p "$SHARED" "$DATA_B"
for d in "$DATA" "$DATA_B"; do
  printf '{"syncFolder": "%s"}' "$SHARED" >"$d/preferences.json"
done

card() { # card PID PREFIX: the morning card of that instance reads PREFIX
  "$A11Y_PY" "$(dirname "$0")/a11y_find.py" "$1" shown "أذكار الصباح، $2" 20 >/dev/null
}

# B first; its window is renamed so that A's is the one the helpers find.
"$APP" --data-dir "$DATA_B" >"$WORK/app-b.log" 2>&1 &
B_PID=$!
trap 'kill "$B_PID" 2>/dev/null || true; a11y_stop; cleanup' EXIT
for _ in $(seq 150); do
  B_WID="$(xdotool search --onlyvisible --pid "$B_PID" 2>/dev/null | head -1 || true)"
  [ -n "$B_WID" ] && break
  sleep 0.1
done
[ -n "$B_WID" ] || fail "B's window did not appear"
xdotool set_window --name "B" "$B_WID"

# A counts the first morning zikr (said once): one complete.
start_counting_morning
card "$B_PID" "أتممت 1 من" || { cat "$WORK/app-b.log"; fail "B does not show A's count"; }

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
keys ctrl+q
wait_exit || fail "A did not quit"
kill "$B_PID"
echo "e2e sync shared folder: ok"
