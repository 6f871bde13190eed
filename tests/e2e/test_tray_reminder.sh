#!/usr/bin/env bash
# Closed to the tray, the app still reminds. With a tray (wmdocker), a
# notification service of the test's own and the wall clock under faketime
# just before the 06:00 morning reminder, the app starts with its window,
# which is closed (Ctrl+Q) before the reminder is due. The process stays,
# with the same id, and lets go of the GL driver the window had loaded (it
# hands over to a fresh background start of itself); the reminder then
# comes exactly once and its action brings the window back on the morning
# section. (faketime sets the clock again when the program starts afresh,
# so the reminder comes 06:00 minus the start time after the close.)
source "$(dirname "$0")/lib.sh"
command -v wmdocker >/dev/null || skip "wmdocker is needed for a tray (scripts/setup)"
HERE="$(dirname "$0")"
need_faketime
start_x
start_a11y
PY="$A11Y_PY"
export XDG_CONFIG_HOME="$WORK/config"
start_fake_notifications
wmdocker >"$WORK/tray.log" 2>&1 &
TRAY_PID=$!
trap 'kill "$TRAY_PID" "$FAKE_PID" 2>/dev/null || true; a11y_stop; cleanup' EXIT
sleep 1

visible_windows() { xdotool search --onlyvisible --name 'تازورا' 2>/dev/null | wc -l; }
gl_driver() { grep -E '_dri\.so|libgallium' "/proc/$APP_PID/maps" 2>/dev/null | wc -l; }

"$PY" -c 'import json; print(json.dumps({"morningReminder": True, "morningReminderTime": 360, "trayNoticeShown": True}))' \
  >"$DATA/preferences.json"
TZ=UTC FAKETIME="@2026-12-15 05:59:35" FAKETIME_DONT_FAKE_MONOTONIC=1 LD_PRELOAD="$FAKETIME_LIB" \
  "$APP" --data-dir "$DATA" >"$WORK/app.log" 2>&1 &
APP_PID=$!
wait_window || fail "window did not appear"
sleep 2 # the splash and the home shell, drawn
[ "$(gl_driver)" -gt 0 ] || fail "no GL driver mapped with the window open (nothing to let go of)"
[ "$(notifications)" -eq 0 ] || fail "the reminder came before the window was closed (start too slow; nothing tested)"
keys ctrl+q
for _ in $(seq 50); do [ "$(visible_windows)" -eq 0 ] && break; sleep 0.1; done
[ "$(visible_windows)" -eq 0 ] || fail "the window did not close"
for _ in $(seq 100); do [ "$(gl_driver)" -eq 0 ] && break; sleep 0.1; done
kill -0 "$APP_PID" 2>/dev/null || fail "closing quit the app although a reminder is on"
[ "$(gl_driver)" -eq 0 ] || fail "the GL driver is still mapped in the tray"

wait_stored_occasion "2026-12-15 morning" || fail "the 06:00 reminder was not taken as due in the tray"
for _ in $(seq 50); do [ "$(notifications)" -ge 1 ] && break; sleep 0.1; done
[ "$(notifications)" -eq 1 ] || fail "expected one notification: $(cat "$NOTIFY_LOG")"
NID="$("$PY" - "$NOTIFY_LOG" <<'PY'
import json, sys
n = [json.loads(l) for l in open(sys.argv[1], encoding="utf-8") if l.startswith("{")][0]
if n["summary"] != "حان وقت أذكار الصباح": sys.exit(f"summary {n['summary']!r}")
print(n["id"])
PY
)" || fail "notification not as expected"
"$PY" "$HERE/fake_notifications.py" invoke "$NID" start || fail "could not invoke the action"
for _ in $(seq 100); do [ "$(visible_windows)" -ge 1 ] && break; sleep 0.1; done
[ "$(visible_windows)" -ge 1 ] || fail "the window did not come back"
a11y shown "الذكر 1 من 39" 20 >/dev/null || fail "the reader did not open on the morning section"
[ "$(notifications)" -eq 1 ] || fail "sent again: $(cat "$NOTIFY_LOG")"
kill -0 "$APP_PID" || fail "the app ended"
echo "e2e tray reminder: ok"
