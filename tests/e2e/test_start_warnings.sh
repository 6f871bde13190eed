#!/usr/bin/env bash
# A normal start prints no QML warning: the app is started on a fresh data
# folder, on one with a place set (the prayer strip shows) and a sync
# folder, and on a second folder syncing through the same folder (so the
# first one's device file is merged); each time it waits for the home
# shell, quits on Ctrl+Q, and its standard error must hold no line from
# QML (a file:line of a .qml, "qml:" from console calls, binding loops,
# TypeError, ReferenceError, "Unable to assign", QML's own categories).
source "$(dirname "$0")/lib.sh"
start_x
export XDG_CONFIG_HOME="$WORK/config"

QML_WARNING='qml:|\.qml|Binding loop|TypeError|ReferenceError|Unable to assign|QML |qt\.qml|QQml'

# start_and_quit NAME: one start on $DATA, checked.
start_and_quit() {
  TAZORA_STARTUP_TRACE=1 start_app
  wait_window || fail "$1: window did not appear"
  for _ in $(seq 300); do
    grep -q ' home-shown$' "$WORK/app.log" && break
    kill -0 "$APP_PID" 2>/dev/null || fail "$1: the app exited"
    sleep 0.1
  done
  grep -q ' home-shown$' "$WORK/app.log" || fail "$1: the home shell did not show"
  sleep 1.5 # what the shell starts once shown (the prayer times, a sync read)
  keys ctrl+q
  wait_exit || fail "$1: did not quit on Ctrl+Q"
  [ "$APP_STATUS" -eq 0 ] || fail "$1: exit status $APP_STATUS"
  if grep -E "$QML_WARNING" "$WORK/app.log"; then
    echo "FAIL: $1: QML warnings on standard error (above)"
    exit 1
  fi
  # Something must have been read: the trace shows the stream was the app's.
  grep -q ' first-frame$' "$WORK/app.log" || fail "$1: no trace on standard error"
}

start_and_quit "fresh folder"

SHARED="$WORK/shared"
mkdir -p "$SHARED"
placed() {
  python3 - "$1/preferences.json" "$SHARED" <<'PY'
import json, sys
json.dump({"prayerPlaceName": "مكة المكرمة، منطقة مكة المكرمة، المملكة العربية السعودية",
           "prayerCountry": "SA", "prayerLatitude": 21.42664, "prayerLongitude": 39.82563,
           "prayerTimeZone": "Asia/Riyadh", "prayerMethod": "umm-al-qura",
           "syncFolder": sys.argv[2]}, open(sys.argv[1], "w", encoding="utf-8"), ensure_ascii=False)
PY
}
DATA="$WORK/placed"
mkdir -p "$DATA"
placed "$DATA"
start_and_quit "a place and a sync folder"
[ -n "$(ls -A "$SHARED")" ] || fail "no device file in the sync folder (nothing merged next)"

DATA="$WORK/second-device"
mkdir -p "$DATA"
placed "$DATA"
start_and_quit "a second device on the same sync folder"
echo "e2e start warnings: ok"
