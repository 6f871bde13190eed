#!/usr/bin/env bash
# A full disk: the data folder is a small tmpfs, filled up while the app
# runs. The message says the disk is full, counting goes on, and once room
# is made the counts reach the file without a restart.
source "$(dirname "$0")/lib.sh"
start_x
start_a11y

mount -t tmpfs -o size=512k tmpfs "$DATA" 2>/dev/null || skip "cannot mount a tmpfs here (needs root)"
trap 'umount -l "$DATA" 2>/dev/null || true; a11y_stop; cleanup' EXIT

start_counting_morning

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
