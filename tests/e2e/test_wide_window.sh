#!/usr/bin/env bash
# A maximised 1400x900 window: the rail at the right, a section opened
# from the list shows beside it, counting there changes the list's card at
# once, and the window's state is kept for the next start.
# Set TAZORA_E2E_SHOTS to a folder to keep the grabs.
E2E_SCREEN=1400x900 E2E_WINDOW=keep
source "$(dirname "$0")/lib.sh"
start_x

# The prayer times' offer is put away: the clicks below land where the
# sections list stands without it.
echo '{"windowMaximized": true, "prayerPlaceHintDismissed": true}' >"$DATA/preferences.json"
start_app
wait_window || fail "window did not appear"
sleep 2.6 # the splash and its fade

read -r W H < <(xdotool getwindowgeometry "$WID" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
[ "$W" -ge 1300 ] || fail "not maximised: ${W}x${H}"

# The list pane (420 wide) left of the 80 rail; the morning card is the
# right tile of the first grid row, under the now-card and the title row.
TILE_X=$(( W - 80 - 16 - 94 ))
grab() {
  xdotool mousemove --window "$WID" $(( W - 40 )) $(( H - 20 ))
  sleep 0.3
  import -window "$WID" "$WORK/$1.png"
  [ -n "${TAZORA_E2E_SHOTS:-}" ] && cp "$WORK/$1.png" "$TAZORA_E2E_SHOTS/wide_$1.png" || true
}
# Whether two grabs differ within a box WxH+X+Y: more than 50 pixels
# beyond a 5 % fuzz (a hover fading out leaves a few).
differs() {
  convert "$WORK/$1.png" -crop "$3" +repage "$WORK/a.png"
  convert "$WORK/$2.png" -crop "$3" +repage "$WORK/b.png"
  local n
  n="$(compare -metric AE -fuzz 5% "$WORK/a.png" "$WORK/b.png" null: 2>&1 || true)"
  [ "${n%%.*}" -gt 50 ]
}
CARD="188x160+$(( TILE_X - 94 ))+400"
READER="700x600+$(( W - 80 - 420 - 750 ))+150"

# The splash is white: wait until the card is drawn (a busy machine may
# take longer than the splash's own time).
for _ in $(seq 40); do
  grab before
  [ "$(convert "$WORK/before.png" -crop "$CARD" +repage -format %k info:)" -gt 20 ] && break
  sleep 0.5
done
sleep 0.5
grab before
xdotool mousemove --window "$WID" "$TILE_X" 480 click 1
sleep 1.2
grab opened
differs before opened "$READER" || fail "nothing opened in the reader pane"
differs before opened "$CARD" && fail "the list changed when the section opened"

keys space
sleep 0.6
grab counted
differs opened counted "$CARD" || fail "the list's card did not show the count"

keys ctrl+q
wait_exit || fail "did not quit on Ctrl+Q"
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS"
python3 - "$DATA/preferences.json" <<'PY' || fail "count or window state not stored"
import json, sys
prefs = json.load(open(sys.argv[1], encoding="utf-8"))
counts = prefs.get("progressCounts")
if isinstance(counts, str):
    counts = json.loads(counts)
if counts != {"أذكار الصباح#0": 1}:
    sys.exit(f"progressCounts: {counts}")
if prefs.get("windowMaximized") is not True:
    sys.exit(f"windowMaximized: {prefs.get('windowMaximized')!r}")
PY
echo "e2e wide window: ok"
