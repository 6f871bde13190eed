#!/usr/bin/env bash
# The app left open while the wall clock turns, touched by nothing: the real
# binary runs under faketime (its wall clock starts just before the turn and
# runs on; its monotonic clock, which Qt's timers use, is left alone, as on
# a real computer), and what the sections page shows is read through the
# accessibility tree.
#  1. Opened at 23:59:35 on 15 December 2026 with a zikr of the morning and
#     one of the evening counted that day: after midnight the header shows
#     the new day's dates and the morning card "39 ذكرًا" again; after quit
#     the store holds the new day with no counts.
#  2. Opened at 11:59:35: the now-card turns from the morning to the evening
#     at 12:00.
source "$(dirname "$0")/lib.sh"
# The library itself, not the faketime command: that one forks, and we need
# the app's own pid to find it on the accessibility bus.
FAKETIME_LIB="$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 2>/dev/null | head -1)"
[ -n "$FAKETIME_LIB" ] || fail "faketime is needed (scripts/setup)"
WATCH="$(dirname "$0")/day_turns_watch.py"
start_x

start_a11y
PY="$A11Y_PY"

# Starts the app with its wall clock at "$1" (UTC), running on from there.
start_app_at() {
  TZ=UTC FAKETIME="@$1" FAKETIME_DONT_FAKE_MONOTONIC=1 LD_PRELOAD="$FAKETIME_LIB" \
    "$APP" --data-dir "$DATA" >"$WORK/app.log" 2>&1 &
  APP_PID=$!
}

# --- midnight --------------------------------------------------------------
"$PY" -c 'import json; print(json.dumps({"progressDay": "2026-12-15",
  "progressCounts": json.dumps({"أذكار الصباح#0": 1, "المساء#0": 1}, ensure_ascii=False)},
  ensure_ascii=False))' >"$DATA/preferences.json"
start_app_at "2026-12-15 23:59:35"
"$PY" "$WATCH" "$APP_PID" --within 50 \
  --before "الثلاثاء، 6 رجب 1448 هـ" "15 ديسمبر 2026 م" "أذكار الصباح، أتممت 1 من 39" \
  --after "الأربعاء، 7 رجب 1448 هـ" "16 ديسمبر 2026 م" "أذكار الصباح، 39 ذكرًا" \
  --gone "6 رجب" "15 ديسمبر" "أتممت 1 من" \
  || fail "the sections page did not follow midnight"
wait_window || fail "window did not appear"
keys ctrl+q
wait_exit || fail "did not quit on Ctrl+Q"
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS"
"$PY" - "$DATA/preferences.json" <<'PY' || fail "the store does not hold the new day"
import json, sys
prefs = json.load(open(sys.argv[1], encoding="utf-8"))
day, counts = prefs.get("progressDay"), prefs.get("progressCounts")
if day != "2026-12-16" or counts != "{}":
    sys.exit(f"progressDay {day!r}, progressCounts {counts!r}")
PY

# --- noon ------------------------------------------------------------------
rm -rf "$DATA" && mkdir -p "$DATA"
start_app_at "2026-12-15 11:59:35"
"$PY" "$WATCH" "$APP_PID" --within 50 \
  --before "وقت أذكار الصباح، أذكار الصباح" \
  --after "وقت أذكار المساء، أذكار المساء" \
  --gone "وقت أذكار الصباح" \
  || fail "the now-card did not follow noon"
wait_window || fail "window did not appear"
keys ctrl+q
wait_exit || fail "did not quit on Ctrl+Q"
echo "e2e day turns: ok"
