#!/usr/bin/env bash
# Shows that the QML lint has teeth: run on a file planted with a fault, it
# must fail and name the fault.
# usage: qmllint_fails.sh QMLLINT BUILD_DIR FILE EXPECTED_WARNING
set -uo pipefail
out="$("$1" -I "$2" "$3" 2>&1)"
status=$?
echo "$out"
[ "$status" -ne 0 ] || { echo "qmllint passed $3"; exit 1; }
grep -qF "$4" <<<"$out" || { echo "qmllint failed on $3, but not with '$4'"; exit 1; }
