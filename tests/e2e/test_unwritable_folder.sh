#!/usr/bin/env bash
# The data folder stops taking writes while the app runs (root ignores file
# modes, so the folder is made immutable): a lasting message names the
# folder, counting goes on, quitting asks first (and cancel keeps the app);
# once the folder takes writes again, the counts reach the file by
# themselves, without a restart, and the message goes.
source "$(dirname "$0")/lib.sh"
start_x
start_a11y

unlock() {
  if [ "$(id -u)" -eq 0 ]; then chattr -i "$DATA" 2>/dev/null || true; else chmod 700 "$DATA"; fi
}
lock() {
  if [ "$(id -u)" -eq 0 ]; then chattr +i "$DATA"; else chmod 500 "$DATA"; fi
}
trap 'unlock; a11y_stop; cleanup' EXIT
lock 2>/dev/null || skip "chattr +i is refused on this file system"
unlock

start_counting_morning

lock
keys space # #1: its save fails
MESSAGE="$(a11y shown 'تعذّر حفظ التغييرات في المجلد' 15)" || fail "no message of the failed save"
# The path is kept in order on screen by direction marks; the name is read
# without them.
BARE="$(printf '%s' "$MESSAGE" | sed 's/\xe2\x80\x8e//g; s/\xe2\x80\xaa//g; s/\xe2\x80\xac//g')"
case "$BARE" in *"$DATA"*) ;; *) fail "message does not name the folder: $MESSAGE" ;; esac
echo "message: $MESSAGE"
a11y shown 'إعادة المحاولة' 2 >/dev/null || fail "no retry action"
sleep 1
keys space # #2: counting goes on
sleep 1.2

keys ctrl+q
a11y shown 'لم تُحفظ بعض التغييرات،' 10 >/dev/null || fail "quitting did not ask"
a11y press 'إلغاء' 5 || fail "no cancel in the quit dialog"
sleep 0.5
kill -0 "$APP_PID" || fail "the app quit though cancel was chosen"

unlock
a11y gone 'تعذّر حفظ التغييرات في المجلد' 40 || fail "message stayed after the folder was writable"
expect_counts '{"أذكار الصباح#0": 1, "أذكار الصباح#1": 1, "أذكار الصباح#2": 1}' \
  || fail "counts not in the file while the app runs"
keys ctrl+q
wait_exit || fail "did not quit once saved"
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS"
echo "e2e unwritable folder: ok"
