#!/usr/bin/env bash
# Counting through the real binary: open the morning azkar from the
# sections tab, count the first zikr (said once) to completion, let the
# reader move on by itself, count once on the second, quit, and find both
# counts of today in preferences.json.
source "$(dirname "$0")/lib.sh"
start_x

start_app
wait_window || fail "window did not appear"
# The splash hands over to the home shell after 1.8 s and a 0.3 s fade.
sleep 2.6

# The morning section is the first card of the sections grid (the default
# layout), at the start (right) of its row under the now-card and the
# title row. (The now-card itself follows the hour, so it is not used.)
xdotool mousemove --window "$WID" 310 480 click 1
# The reader slides in.
sleep 1

keys space
# Completed: the reader waits 380 ms, then turns the page over 320 ms.
sleep 1.2
keys space
sleep 0.3
keys ctrl+q
wait_exit || fail "did not quit on Ctrl+Q"
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS"

python3 - "$DATA/preferences.json" <<'PY' || fail "counts not stored as expected"
import json, sys
prefs = json.load(open(sys.argv[1], encoding="utf-8"))
counts = prefs.get("progressCounts")
if isinstance(counts, str):
    counts = json.loads(counts)
expected = {"أذكار الصباح#0": 1, "أذكار الصباح#1": 1}
if counts != expected:
    print("progressCounts:", counts, "expected:", expected)
    sys.exit(1)
PY
echo "e2e count morning: ok"
