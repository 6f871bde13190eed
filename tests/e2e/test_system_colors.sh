#!/usr/bin/env bash
# The "system" theme follows the desktop portal's color-scheme: a portal of
# the test's own on the private session bus says dark, then light, then
# dark again, and the window's page colour follows each. A value of the
# wrong type and a portal that vanishes leave the colours as they were. A
# portal that keeps its answer (for 5 s and more) does not hold the window
# back: the sections come up in the palette's light colours while it
# waits, and turn dark once it answers.
source "$(dirname "$0")/lib.sh"
start_x
start_a11y
PORTAL_PY="$(dirname "$0")/fake_portal.py"

# start_portal SCHEME [hold]: the portal, steered through fd 5.
start_portal() {
  : >"$WORK/portal.log"
  exec 5> >(exec "$A11Y_PY" "$PORTAL_PY" "$WORK/portal.log" "$@")
  for _ in $(seq 50); do
    grep -q '^owned' "$WORK/portal.log" && return 0
    sleep 0.1
  done
  fail "the test's portal did not take its name: $(cat "$WORK/portal.log")"
}
portal() { echo "$1" >&5; }

# The page's colour, away from the cards and bars: "dark" or "light".
page_shade() {
  import -window "$WID" -crop 1x1+4+300 -format '%[fx:lightness<0.5?1:0]' info: 2>/dev/null \
    | sed 's/^1$/dark/; s/^0$/light/'
}
expect_shade() { # WANT WHY
  local shade=
  for _ in $(seq 50); do
    shade="$(page_shade)"
    [ "$shade" = "$1" ] && return 0
    sleep 0.1
  done
  fail "$2: the page is ${shade:-unreadable}, not $1"
}
# What the portal was told lands on the bus before the app could miss it:
# wait until the log says it went out, and give the app a moment to draw.
settle() { sleep 1; }

start_portal 1
start_app
wait_window || fail "window did not appear"
a11y shown 'أذكار الصباح' 20 >/dev/null || fail "the sections page did not appear"
expect_shade dark "the portal said dark at start"
grep -q '^asked ReadOne' "$WORK/portal.log" || fail "the app did not ask with ReadOne"

portal light
expect_shade light "SettingChanged to light"
portal wrong
settle
expect_shade light "a value of the wrong type"
portal dark
expect_shade dark "SettingChanged back to dark"
portal quit
settle
expect_shade dark "the portal vanished"
keys ctrl+q
wait_exit || fail "did not quit on Ctrl+Q"
exec 5>&-

# A slow portal: the window does not wait for it.
start_portal 1 hold
start_app
wait_window || fail "window did not appear beside a slow portal"
a11y shown 'أذكار الصباح' 20 >/dev/null || fail "the sections page did not appear beside a slow portal"
grep -q '^asked' "$WORK/portal.log" || fail "the app did not ask the slow portal"
expect_shade light "while the slow portal keeps its answer"
sleep 5
portal answer
expect_shade dark "once the slow portal answered"
keys ctrl+q
wait_exit || fail "did not quit on Ctrl+Q"
portal quit
echo "e2e system colours: ok"
