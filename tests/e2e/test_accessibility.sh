#!/usr/bin/env bash
# What a screen reader sees, over AT-SPI: the real binary under Xvfb on a
# private session bus with the accessibility bus on. a11y_walk.py goes
# through every screen (tabs, search, sheets, dialogs, editors, the reader)
# mostly through the tree's own Press actions, and fails on any control a
# user can press or focus that has no Arabic name. In the reader it also
# checks that the counter is named after what is left and that counting
# changes that name (which is what a screen reader announces).
source "$(dirname "$0")/lib.sh"
start_x

start_a11y
PY="$A11Y_PY"

# A section of the user's own (so its options offer edit and delete) whose
# zikr is a favourite.
SECTION='{"title":"أذكاري","icon":983726,"iconType":"icon","iconColor":4294967295,"color":4282337950,"textColor":4279969314,"type":"custom_1700000000000000","enabled":true,"isImmutable":false,"azkar":[{"id":"custom_1700000000000000#0","text":"بِاسْمِكَ اللَّهُمَّ أَمُوتُ وَأَحْيَا","count":3,"info":"رواه البخاري"}]}'
"$PY" -c 'import json, sys; print(json.dumps({"userSections": [sys.argv[1]],
  "favorites": ["custom_1700000000000000#0"], "prayerPlaceHintDismissed": True},
  ensure_ascii=False))' "$SECTION" >"$DATA/preferences.json"

start_app
wait_window || fail "window did not appear"

"$PY" "$(dirname "$0")/a11y_walk.py" "$APP_PID" || fail "accessibility check"
keys ctrl+q
wait_exit || fail "did not quit"
echo "e2e accessibility: ok"
