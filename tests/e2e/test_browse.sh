#!/usr/bin/env bash
# Browsing through the real binary: Ctrl+F and a bare word that only the
# vowelled text holds (رضيت for رَضِيتُ), open the first hit and count it
# once (so the reader is known to stand on the zikr found), mark it as a
# favourite, find it on the favourites tab, then move the morning section
# below the evening one on the reorder screen; quit, and find the count,
# the favourite and the new "sectionsOrder" in preferences.json.
# Set TAZORA_E2E_SHOTS to a folder to keep screenshots of the steps.
source "$(dirname "$0")/lib.sh"
start_x

# The prayer times' offer is put away: the clicks below land where the
# sections list stands without it.
echo '{"prayerPlaceHintDismissed": true}' >"$DATA/preferences.json"
start_app
wait_window || fail "window did not appear"
# The splash hands over to the home shell after 1.8 s and a 0.3 s fade.
sleep 2.6

shot() {
  [ -n "${TAZORA_E2E_SHOTS:-}" ] && import -window "$WID" "$TAZORA_E2E_SHOTS/e2e_$1.png" || true
}

keys ctrl+f
sleep 0.3
paste_text "رضيت"
sleep 0.5
shot results

# The first hit, under the count line (420x820 window, results list).
xdotool mousemove --window "$WID" 210 260 click 1
sleep 1.2
keys space
sleep 0.3
shot reader
# The reader's heart, in its app bar.
xdotool mousemove --window "$WID" 123 32 click 1
sleep 0.6
keys Escape
sleep 0.8

# The favourites tab: the read-all card stands where the empty state
# would leave the page background.
xdotool mousemove --window "$WID" 210 790 click 1
sleep 0.8
import -window "$WID" "$WORK/favorites.png"
cp "$WORK/favorites.png" "${TAZORA_E2E_SHOTS:-$WORK}/e2e_favorites.png" 2>/dev/null || true
pixel="$(convert "$WORK/favorites.png" -format '%[pixel:p{210,110}]' info:)"
[ "$pixel" != "srgb(247,244,236)" ] || fail "favourites tab shows no favourite ($pixel)"

# Back to the sections tab; the query is still there: clear it, then the
# reorder button of the title row (grid layout, the default).
xdotool mousemove --window "$WID" 350 790 click 1
sleep 0.5
xdotool mousemove --window "$WID" 40 131 click 1
sleep 0.5
xdotool mousemove --window "$WID" 80 381 click 1
sleep 1
shot reorder
# Drag the first card by its handle just past the middle of the second
# (cards 72 high, 8 apart; more sections follow below).
xdotool mousemove --window "$WID" 56 133 mousedown 1
for y in 150 175 200 215 225; do
  xdotool mousemove --window "$WID" 56 "$y"
  sleep 0.05
done
xdotool mouseup 1
sleep 0.5
shot reordered
keys Escape
sleep 0.6
shot home
keys ctrl+q
wait_exit || fail "did not quit on Ctrl+Q"
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS"

python3 - "$DATA/preferences.json" "$(dirname "$0")/../../assets/data/default_sections.json" <<'PY' || fail "not stored as expected"
import json, sys
prefs = json.load(open(sys.argv[1], encoding="utf-8"))
sections = json.load(open(sys.argv[2], encoding="utf-8"))

def fold(text):
    out = []
    for c in text:
        o = ord(c)
        if 0x610 <= o <= 0x61A or 0x64B <= o <= 0x65F or o == 0x670 or 0x6D6 <= o <= 0x6ED or o == 0x640:
            continue
        out.append({"آ": "ا", "أ": "ا", "إ": "ا", "ٱ": "ا", "ؤ": "و", "ئ": "ي", "ى": "ي", "ة": "ه"}.get(c, c))
    return "".join(out)

morning = sections[0]
hits = [i for i, z in enumerate(morning["azkar"]) if "رضيت" in fold(z["text"])]
assert hits and all("رضيت" not in z["text"] for z in morning["azkar"]), "the word must only match vowelled text"
found = morning["type"] + "#" + str(hits[0])
counts = prefs.get("progressCounts")
if isinstance(counts, str):
    counts = json.loads(counts)
ok = True
if counts != {found: 1}:
    print("progressCounts:", counts, "expected:", {found: 1}); ok = False
if prefs.get("favorites") != [found]:
    print("favorites:", prefs.get("favorites"), "expected:", [found]); ok = False
# The morning moved below the evening; the rest of the day stays after them.
if prefs.get("sectionsOrder") != ["المساء", "أذكار الصباح"] + [s["type"] for s in sections[2:]]:
    print("sectionsOrder:", prefs.get("sectionsOrder")); ok = False
sys.exit(0 if ok else 1)
PY
echo "e2e browse: ok"
