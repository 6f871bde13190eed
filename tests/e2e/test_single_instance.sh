#!/usr/bin/env bash
# One app per data folder. A second start on the folder of a running app
# hands over (the first window comes back from minimised and opens the
# section asked for with --open) and exits 0; one process remains, and the
# counts made before and after are all in the file after quit. A start on
# another folder runs on its own; --help and --version answer beside it. A
# lock left by a killed run does not block the next start, and an app whose
# executable was replaced while it runs (an upgrade) still owns its folder.
source "$(dirname "$0")/lib.sh"
start_x

running_on() { pgrep -f -- "--data-dir $1( |\$)" | sort; }

start_app
wait_window || fail "window did not appear"
FIRST_WID="$WID"
sleep 2.6
# Count the first morning zikr (said once), then back to the sections.
xdotool mousemove --window "$WID" 310 480 click 1
sleep 1
keys space
sleep 1.2
keys Escape
sleep 0.8

xdotool windowminimize "$WID" 2>/dev/null || true
for _ in $(seq 50); do
  [ -z "$(xdotool search --onlyvisible --name 'تازورا' 2>/dev/null)" ] && break
  sleep 0.1
done
[ -z "$(xdotool search --onlyvisible --name 'تازورا' 2>/dev/null)" ] || fail "window not minimised"

set +e
timeout 10 "$APP" --data-dir "$DATA" --open "المساء" >"$WORK/second.log" 2>&1
SECOND=$?
set -e
[ "$SECOND" -eq 0 ] || fail "second start exited with $SECOND: $(cat "$WORK/second.log")"
[ "$(running_on "$DATA")" = "$APP_PID" ] || fail "processes on the folder: $(running_on "$DATA")"

# The first window is back in front, with the evening section open.
for _ in $(seq 50); do
  ACTIVE="$(xdotool getactivewindow 2>/dev/null || true)"
  [ "$ACTIVE" = "$FIRST_WID" ] && break
  sleep 0.1
done
[ "$ACTIVE" = "$FIRST_WID" ] || fail "the running window was not raised (active: $ACTIVE)"
sleep 1
keys space
sleep 0.5

# Another folder: a second app of its own. --help and --version need no lock.
mkdir -p "$WORK/other"
"$APP" --data-dir "$WORK/other" >"$WORK/other.log" 2>&1 &
OTHER_PID=$!
for _ in $(seq 100); do
  [ "$(xdotool search --onlyvisible --name 'تازورا' 2>/dev/null | wc -l)" -ge 2 ] && break
  kill -0 "$OTHER_PID" 2>/dev/null || fail "app on another folder exited: $(cat "$WORK/other.log")"
  sleep 0.1
done
kill -0 "$OTHER_PID" || fail "app on another folder did not stay"
"$APP" --data-dir "$DATA" --version | grep -q '^Tazora ' || fail "--version beside the app"
"$APP" --data-dir "$DATA" --help | grep -q -- '--data-dir' || fail "--help beside the app"
kill "$OTHER_PID"; wait "$OTHER_PID" || true

WID="$FIRST_WID"
keys ctrl+q
wait_exit || fail "did not quit on Ctrl+Q"
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS"
python3 - "$DATA/preferences.json" <<'PY' || fail "counts not stored as expected"
import json, sys
prefs = json.load(open(sys.argv[1], encoding="utf-8"))
counts = json.loads(prefs.get("progressCounts", "{}"))
expected = {"أذكار الصباح#0": 1, "المساء#0": 1}
if counts != expected:
    print("progressCounts:", counts, "expected:", expected)
    sys.exit(1)
PY

# A run killed outright leaves its lock behind; the next start takes over.
start_app
wait_window || fail "window did not appear"
kill -9 "$APP_PID"; wait "$APP_PID" 2>/dev/null || true
[ -e "$DATA/tazora.lock" ] || fail "the killed run left no lock (nothing tested)"
start_app
wait_window || fail "a stale lock blocked the start: $(cat "$WORK/app.log")"
keys ctrl+q
wait_exit || fail "did not quit"

mkdir -p "$WORK/bin"
cp "$APP" "$WORK/bin/tazora"
APP="$WORK/bin/tazora"
start_app
wait_window || fail "window did not appear"
rm "$WORK/bin/tazora"
cp "$1" "$WORK/bin/tazora"
set +e
timeout 10 "$APP" --data-dir "$DATA" >"$WORK/second.log" 2>&1
SECOND=$?
set -e
[ "$SECOND" -eq 0 ] || fail "start after an upgrade exited with $SECOND"
[ "$(running_on "$DATA")" = "$APP_PID" ] || fail "after an upgrade, processes on the folder: $(running_on "$DATA")"
keys ctrl+q
wait_exit || fail "did not quit"
echo "e2e single instance: ok"
