#!/usr/bin/env bash
# The real binary starts on a fresh data folder, shows its window, quits on
# Ctrl+Q with status 0; an unreadable preferences file is moved aside, never
# overwritten, and the app still starts.
source "$(dirname "$0")/lib.sh"
start_x

start_app
wait_window || fail "window did not appear"
keys ctrl+q
wait_exit || fail "did not quit on Ctrl+Q"
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS"

printf '{"favorites": [' >"$DATA/preferences.json"
start_app
wait_window || fail "window did not appear with a corrupt file"
keys ctrl+q
wait_exit || fail "did not quit"
ls "$DATA"/preferences.json.corrupt-* >/dev/null 2>&1 || fail "corrupt file not moved aside"
[ "$(cat "$DATA"/preferences.json.corrupt-*)" = '{"favorites": [' ] || fail "corrupt file changed"
echo "e2e start/quit: ok"
