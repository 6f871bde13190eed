#!/usr/bin/env bash
# The menu entry's actions as the launcher runs them (their Exec line, on
# the test's data folder) while the app runs: each start hands over, exits
# 0, and the running window opens what the action says. A name that matches
# nothing starts all the same and the window says so.
source "$(dirname "$0")/lib.sh"
ENTRY="$(dirname "$0")/../../packaging/io.github.tazora.tazora.desktop"
start_x
start_a11y
start_app
wait_window || fail "window did not appear"
a11y shown 'أذكار الصباح' 20 >/dev/null || fail "the sections page did not appear"

# later_start ARGS...: a second start on the folder; it must hand over.
later_start() {
  local status
  set +e
  timeout 10 "$APP" --data-dir "$DATA" "$@" >"$WORK/later.log" 2>&1
  status=$?
  set -e
  [ "$status" -eq 0 ] || fail "start with $* exited with $status: $(cat "$WORK/later.log")"
}

while IFS='|' read -r action appears leaves shows; do
  # The words after the program on the action's Exec line.
  args="$(sed -n "/^\[Desktop Action $action\]/,/^\[/s/^Exec=tazora //p" "$ENTRY")"
  [ -n "$args" ] || fail "no action \"$action\" in the menu entry"
  # shellcheck disable=SC2086 # the Exec line's words
  later_start $args
  a11y "$appears" "$shows" 15 >/dev/null || fail "action $action ($args) did not open \"$shows\""
  keys Escape
  a11y "$leaves" "$shows" 10 || fail "Escape did not close \"$shows\""
done <<'ROWS'
morning|named|unnamed|أذكار الصباح
evening|named|unnamed|أذكار المساء
history|shown|gone|آخر 30
ROWS

later_start --open 'لا شيء هنا'
a11y shown 'لا يوجد قسم بهذا الاسم: لا شيء هنا' 15 >/dev/null || fail "no word of the unknown name"
keys ctrl+q
wait_exit || fail "did not quit on Ctrl+Q"
echo "e2e launcher actions: ok"
