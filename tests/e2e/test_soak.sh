#!/usr/bin/env bash
# A week left open: the real app runs with its window up and both reminders
# on, under faketime at a high rate (its wall clock and its monotonic clock,
# which its timers use, both run TAZORA_SOAK_RATE times as fast; sleeps and
# waits are shortened to match), with a notification service of the test's
# own on a private session bus (fake_notifications.py). Every simulated
# morning, on the morning reminder, the test opens the morning section (a
# second start with --open, handed to the running app) and counts in it. soak_watch.py checks, from outside the app:
#  - every midnight turns the stored day, one day at a time;
#  - every reminder comes once: one morning and one evening a day;
#  - the history holds every day of the week;
#  - resident memory after the week is within 10 % of after the first day;
# and afterwards: the app quits cleanly, and standard error holds no warning
# from the week (what start-up says is shown, and left to the start-up tests).
#
# Settings (the defaults keep it to about 2-3 minutes for the suite):
#   TAZORA_SOAK_DAYS  simulated days (default 7)
#   TAZORA_SOAK_RATE  simulated seconds per real second (default 4000)
# A longer release run, e.g. four weeks at a gentler pace (about 40 minutes):
#   TAZORA_SOAK_DAYS=28 TAZORA_SOAK_RATE=1000 ctest -R e2e.test_soak
source "$(dirname "$0")/lib.sh"
HERE="$(dirname "$0")"
DAYS="${TAZORA_SOAK_DAYS:-7}"
RATE="${TAZORA_SOAK_RATE:-4000}"
FIRST_DAY="2026-12-14"
FAKETIME_LIB="$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 2>/dev/null | head -1)"
[ -n "$FAKETIME_LIB" ] || fail "faketime is needed (scripts/setup)"
start_x
PY=/usr/bin/python3 # the system's, which has python3-gi
# The autostart entry the app may write goes here, not into a real home.
export XDG_CONFIG_HOME="$WORK/config"

# A private session bus for the notifications (no accessibility bus: the
# test reads nothing through it).
unset AT_SPI_BUS_ADDRESS
BUS="$(dbus-daemon --session --fork --print-address=1 --print-pid=1)"
export DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p <<<"$BUS")"
BUS_PID="$(sed -n 2p <<<"$BUS")"
NOTIFY_LOG="$WORK/notify.log"
: >"$NOTIFY_LOG"
# The app's clocks run fast, and so do its D-Bus timeouts (25 simulated
# seconds are a few real milliseconds): the bus and the service answer
# ahead of the machine's other work.
renice -n -10 -p "$BUS_PID" >/dev/null 2>&1 || true
nice -n -10 "$PY" "$HERE/fake_notifications.py" serve "$NOTIFY_LOG" >"$WORK/fake.log" 2>&1 &
FAKE_PID=$!
trap 'kill "$FAKE_PID" "$BUS_PID" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 100); do grep -q '^ready$' "$NOTIFY_LOG" && break; sleep 0.1; done
grep -q '^ready$' "$NOTIFY_LOG" || fail "the notification service did not start: $(cat "$WORK/fake.log")"

"$PY" -c "import json; print(json.dumps({'morningReminder': True, 'morningReminderTime': 360,
  'eveningReminder': True, 'eveningReminderTime': 1080, 'progressDay': '$FIRST_DAY',
  'progressCounts': '{}'}))" >"$DATA/preferences.json"

# Each message says what it is, so that a warning cannot pass for output.
TZ=UTC FAKETIME="@$FIRST_DAY 03:10:00 x$RATE" LD_PRELOAD="$FAKETIME_LIB" \
  QT_MESSAGE_PATTERN='%{type}: %{message}' \
  "$APP" --data-dir "$DATA" >"$WORK/app.out" 2>"$WORK/app.err" &
APP_PID=$!
cp /dev/null "$WORK/app.log"
wait_window || { cat "$WORK/app.err"; fail "window did not appear"; }
# What start-up itself says is for the start-up tests; the week must add nothing.
sleep 1
STARTUP_LINES="$(wc -l <"$WORK/app.err")"
if [ "$STARTUP_LINES" -gt 0 ]; then
  echo "said at start-up (not judged here):"
  cat "$WORK/app.err"
fi

# The whole week, with room for a slow start and a busy machine.
SECONDS_ALLOWED=$((DAYS * 86400 * 3 / (2 * RATE) + 60))
SOAK_APP="$APP" "$PY" "$HERE/soak_watch.py" "$APP_PID" "$DATA" "$NOTIFY_LOG" "$WID" "$FIRST_DAY" "$DAYS" \
  "$SECONDS_ALLOWED" || { cat "$WORK/app.err"; fail "the week did not hold"; }

keys ctrl+q
wait_exit || fail "did not quit on Ctrl+Q"
[ "$APP_STATUS" -eq 0 ] || { cat "$WORK/app.err"; fail "exit status $APP_STATUS"; }
# Not judged: a reply from the notification service that came after the
# app's D-Bus timeout, which its sped-up clock makes a few real
# milliseconds long; the service's own record above says what arrived.
if tail -n +"$((STARTUP_LINES + 1))" "$WORK/app.err" | grep -E '^(warning|critical|fatal):' \
    | grep -v -e 'تعذّر إرسال التذكير: Did not receive a reply' -e 'لا يصل التذكير إلى سطح المكتب: '; then
  fail "warnings on standard error during the week"
fi
echo "e2e soak: ok ($DAYS days at x$RATE)"
