#!/usr/bin/env bash
# --help, --version and a wrong command line answer without a display and
# open no window: help and version on standard output with status 0, a
# wrong option on standard error with status 2.
source "$(dirname "$0")/lib.sh"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

check() { # args... expected-status stream pattern
  local status
  set +e
  "$APP" "${@:1:$#-3}" >"$WORK/out" 2>"$WORK/err"
  status=$?
  set -e
  local want="${@: -3:1}" stream="${@: -2:1}" pattern="${@: -1}"
  [ "$status" -eq "$want" ] || fail "$*: status $status; $(cat "$WORK/out" "$WORK/err")"
  grep -q -- "$pattern" "$WORK/$stream" || fail "$*: no '$pattern' on $stream: $(cat "$WORK/out" "$WORK/err")"
}
check --help 0 out '--data-dir'
check -h 0 out '--open'
check --version 0 out "^Tazora [0-9]"
check --no-such-option 2 err 'no-such-option'
check --data-dir 2 err 'data-dir'
check --export-pdf 2 err 'export-pdf'
echo "e2e command line: ok"
