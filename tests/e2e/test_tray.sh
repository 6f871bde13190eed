#!/usr/bin/env bash
# Closing to the tray, with a tray (wmdocker, an XEmbed tray) beside
# openbox: with a reminder on, closing the window leaves the process
# running and says so once (stored); a second start makes the window again;
# with every reminder off, closing quits as it always did.
source "$(dirname "$0")/lib.sh"
command -v wmdocker >/dev/null || skip "wmdocker is needed for a tray (scripts/setup)"
start_x
export XDG_CONFIG_HOME="$WORK/config"
wmdocker >"$WORK/tray.log" 2>&1 &
TRAY_PID=$!
trap 'kill "$TRAY_PID" 2>/dev/null || true; cleanup' EXIT
sleep 1

visible_windows() { xdotool search --onlyvisible --name 'تازورا' 2>/dev/null | wc -l; }

echo '{"morningReminder": true}' >"$DATA/preferences.json"
start_app
wait_window || fail "window did not appear"
keys ctrl+q
for _ in $(seq 50); do [ "$(visible_windows)" -eq 0 ] && break; sleep 0.1; done
[ "$(visible_windows)" -eq 0 ] || fail "the window did not close"
for _ in $(seq 50); do grep -q '"trayNoticeShown":true' "$DATA/preferences.json" && break; sleep 0.1; done
grep -q '"trayNoticeShown":true' "$DATA/preferences.json" || fail "no notice of the tray"
kill -0 "$APP_PID" 2>/dev/null || fail "closing quit the app although a reminder is on"

# A second start hands over to the one in the tray, which makes its window again.
timeout 10 "$APP" --data-dir "$DATA" >"$WORK/second.log" 2>&1 || fail "second start: $(cat "$WORK/second.log")"
for _ in $(seq 100); do [ "$(visible_windows)" -ge 1 ] && break; sleep 0.1; done
[ "$(visible_windows)" -ge 1 ] || fail "the window did not come back"
kill -0 "$APP_PID" || fail "the app ended"

# Every reminder off: the next close quits.
kill "$APP_PID"; wait "$APP_PID" 2>/dev/null || true; APP_PID=
echo '{"morningReminder": false}' >"$DATA/preferences.json"
start_app
wait_window || fail "window did not appear"
keys ctrl+q
wait_exit || fail "did not quit with every reminder off"
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS"
echo "e2e tray: ok"
