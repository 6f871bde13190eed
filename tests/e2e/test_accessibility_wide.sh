#!/usr/bin/env bash
# The accessibility walk in a maximised 1400x900 window: the rail's tabs
# read as page tabs, the list and reader panes have names, a section opens
# beside the list, and the reader's position is in the tree and announced
# as it moves (a11y_walk.py's wide walk). Same bus setup as
# test_accessibility.sh.
E2E_SCREEN=1400x900 E2E_WINDOW=keep
source "$(dirname "$0")/lib.sh"
start_x

start_a11y
PY="$A11Y_PY"

# Maximised by the app itself, from its stored window state.
echo '{"windowMaximized": true}' >"$DATA/preferences.json"
start_app
wait_window || fail "window did not appear"

"$PY" "$(dirname "$0")/a11y_walk.py" "$APP_PID" wide || fail "accessibility check (wide)"
keys ctrl+q
wait_exit || fail "did not quit"
echo "e2e accessibility wide: ok"
