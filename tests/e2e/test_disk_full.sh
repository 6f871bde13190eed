#!/usr/bin/env bash
# A full disk: the data folder is a small tmpfs, filled up while the app
# runs. The message says the disk is full, counting goes on, and once room
# is made the counts reach the file without a restart.
source "$(dirname "$0")/lib.sh"
start_x
start_a11y

mount -t tmpfs -o size=512k tmpfs "$DATA" 2>/dev/null || skip "cannot mount a tmpfs here (needs root)"
trap 'umount -l "$DATA" 2>/dev/null || true; a11y_stop; cleanup' EXIT

start_app
wait_window || fail "window did not appear"
# The sections page is up once its morning card is shown.
a11y shown 'أذكار الصباح' 20 >/dev/null || fail "the sections page did not appear"
sleep 0.5
xdotool mousemove --window "$WID" 310 480 click 1
sleep 1
keys space
for _ in $(seq 50); do
  grep -q "أذكار الصباح#0" "$DATA/preferences.json" 2>/dev/null && break
  sleep 0.1
done
grep -q "أذكار الصباح#0" "$DATA/preferences.json" || fail "first count not saved"
sleep 0.8 # the reader turns to the next zikr

dd if=/dev/zero of="$DATA/filler" bs=4k 2>/dev/null || true
keys space
MESSAGE="$(a11y shown 'تعذّر حفظ التغييرات في المجلد' 15)" || fail "no message of the failed save"
case "$MESSAGE" in *"القرص ممتلئ"*) ;; *) fail "message does not say the disk is full: $MESSAGE" ;; esac
sleep 1
keys space
sleep 1.2

rm -f "$DATA/filler"
a11y gone 'تعذّر حفظ التغييرات في المجلد' 40 || fail "message stayed after room was made"
expect_counts '{"أذكار الصباح#0": 1, "أذكار الصباح#1": 1, "أذكار الصباح#2": 1}' \
  || fail "counts not in the file"
keys ctrl+q
wait_exit || fail "did not quit"
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS"
echo "e2e disk full: ok"
