#!/usr/bin/env bash
# The accessibility walk in a maximised 1400x900 window: the rail's tabs
# read as page tabs, the list and reader panes have names, a section opens
# beside the list, and the reader's position is in the tree and announced
# as it moves (a11y_walk.py's wide walk). Same bus setup as
# test_accessibility.sh.
E2E_SCREEN=1400x900 E2E_WINDOW=keep
source "$(dirname "$0")/lib.sh"
PY=/usr/bin/python3
"$PY" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null \
  || fail "python3-gi and gir1.2-atspi-2.0 are needed (scripts/setup)"
start_x

unset AT_SPI_BUS_ADDRESS
BUS="$(dbus-daemon --session --fork --print-address=1 --print-pid=1)"
export DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p <<<"$BUS")"
DBUS_PID="$(sed -n 2p <<<"$BUS")"
/usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >"$WORK/atspi.log" 2>&1 &
ATSPI_PID=$!
a11y_cleanup() {
  [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null || true
  kill "$ATSPI_PID" 2>/dev/null || true
  kill "$DBUS_PID" 2>/dev/null || true
  cleanup
}
trap a11y_cleanup EXIT
sleep 0.5

# Maximised by the app itself, from its stored window state.
echo '{"windowMaximized": true}' >"$DATA/preferences.json"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_app
wait_window || fail "window did not appear"

"$PY" "$(dirname "$0")/a11y_walk.py" "$APP_PID" wide || fail "accessibility check (wide)"
keys ctrl+q
wait_exit || fail "did not quit"
echo "e2e accessibility wide: ok"
