#!/usr/bin/env bash
# A stored file that cannot be read: the app starts, and tells the user that
# the saved data could not be read, naming the copy it kept aside and its
# folder; the notice can be closed. The copy is byte for byte the old file.
source "$(dirname "$0")/lib.sh"
start_x
start_a11y

printf '{"favorites": [' >"$DATA/preferences.json"
start_app
wait_window || fail "window did not appear with a corrupt file"
COPY="$(cd "$DATA" && ls preferences.json.corrupt-* 2>/dev/null | head -1)"
[ -n "$COPY" ] || fail "corrupt file not moved aside"
MESSAGE="$(a11y shown 'تعذّرت قراءة البيانات المحفوظة' 15)" || fail "no notice of the unreadable file"
echo "notice: $MESSAGE"
# Direction marks keep the names in order on screen; they are read without.
BARE="$(printf '%s' "$MESSAGE" | sed 's/\xe2\x80\x8e//g; s/\xe2\x80\xaa//g; s/\xe2\x80\xac//g')"
case "$BARE" in *"$COPY"*"$DATA"*) ;; *) fail "notice does not name $COPY in $DATA" ;; esac
a11y shown 'فتح المجلد' 2 >/dev/null || fail "no action to open the folder"
a11y press 'إغلاق' 5 || fail "no close action"
a11y gone 'تعذّرت قراءة البيانات المحفوظة' 5 || fail "notice stayed after closing"
keys ctrl+q
wait_exit || fail "did not quit"
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS"
[ "$(cat "$DATA/$COPY")" = '{"favorites": [' ] || fail "kept copy changed"
echo "e2e unreadable store: ok"
