#!/usr/bin/python3
"""Draws the splash animation, assets/images/Tazora.gif.

The mark: a green disc holding a gold eight-point star with a crescent,
ringed by 33 beads that light up one after another like a counted tasbih,
then a soft gold glow breathes once. One loop lasts as long as the splash
(1.8 s). Only the beads and the glow change between frames, so the GIF
stays small.

Run by hand after changing the drawing (needs Debian's python3-pil); the
GIF is committed and never made at build time:
    scripts/make_splash_gif.py [output.gif]
"""

import math
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFilter

SIZE = 320  # the largest the splash shows it
SCALE = 4  # drawn larger, then scaled down, for smooth edges
COUNT_FRAMES = 34  # beads lighting, 40 ms each
GLOW_FRAMES = 7  # the glow, slower: together the splash's 1800 ms
FRAMES = COUNT_FRAMES + GLOW_FRAMES
DURATIONS = [40] * COUNT_FRAMES + [440 // GLOW_FRAMES] * (GLOW_FRAMES - 1) + [440 - 440 // GLOW_FRAMES * (GLOW_FRAMES - 1)]
KEEP = 63  # palette index of "as in the frame before"

WHITE = (255, 255, 255)
GREEN = (0x0E, 0x6B, 0x5C)
GREEN_DEEP = (0x0A, 0x4C, 0x42)
GREEN_LIT = (0x17, 0x86, 0x72)
GOLD = (0x9A, 0x76, 0x14)
GOLD_LIGHT = (0xE0, 0xBE, 0x63)
GOLD_GLOW = (0xF6, 0xE0, 0x9A)
BEAD_IDLE = (0xEC, 0xE6, 0xD6)

BEADS = 33
RING_RADIUS = 138
BEAD_RADIUS = 5.5
DISC_RADIUS = 112


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def smooth(t):
    t = min(max(t, 0.0), 1.0)
    return t * t * (3 - 2 * t)


def circle(draw, cx, cy, r, fill=None, outline=None, width=1):
    s = SCALE
    draw.ellipse(
        [(cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s],
        fill=fill,
        outline=outline,
        width=round(width * s),
    )


def star_points(cx, cy, r, turn):
    """A square of circumradius r turned by `turn` radians."""
    return [
        (
            (cx + r * math.cos(turn + k * math.pi / 2)) * SCALE,
            (cy + r * math.sin(turn + k * math.pi / 2)) * SCALE,
        )
        for k in range(4)
    ]


def emblem(glow):
    """The disc with its star and crescent on white; the star brightens
    with `glow` (0..1)."""
    big = Image.new("RGB", (SIZE * SCALE, SIZE * SCALE), WHITE)
    d = ImageDraw.Draw(big)
    c = SIZE / 2
    star = mix(GOLD_LIGHT, GOLD_GLOW, glow)
    # The disc is lit softly from its centre.
    for step in range(24):
        t = step / 23
        circle(d, c, c, DISC_RADIUS * (1 - 0.75 * t), fill=mix(GREEN, GREEN_LIT, smooth(t)))
    circle(d, c, c, DISC_RADIUS - 9, outline=star, width=2)
    # Eight-point star: two squares, one turned by 45 degrees.
    for turn in (math.pi / 4, 0.0):
        d.polygon(star_points(c, c, 76, turn), fill=star)
    for turn in (math.pi / 4, 0.0):
        d.polygon(star_points(c, c, 66, turn), fill=GREEN_DEEP)
    circle(d, c, c, 46, fill=GREEN_LIT)
    # Crescent: a gold disc with a green disc over most of it.
    circle(d, c - 3, c, 30, fill=star)
    circle(d, c + 9, c - 6, 25, fill=GREEN_LIT)
    return big.resize((SIZE, SIZE), Image.LANCZOS)


def bead_centre(k):
    a = -math.pi / 2 + 2 * math.pi * k / BEADS  # from the top, clockwise
    return SIZE / 2 + RING_RADIUS * math.cos(a), SIZE / 2 + RING_RADIUS * math.sin(a)


def beads_layer(lit, glow):
    """The bead ring drawn on a transparent layer; lit[k] is 0..1."""
    big = Image.new("RGBA", (SIZE * SCALE, SIZE * SCALE), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    for k in range(BEADS):
        x, y = bead_centre(k)
        t = lit[k]
        r = BEAD_RADIUS + 1.2 * t
        ink = mix(GOLD, GOLD_LIGHT, 0.6 * glow)
        circle(d, x, y, r, fill=mix(BEAD_IDLE, ink, t) + (255,))
        if t > 0:
            circle(d, x - 1.2, y - 1.2, r * 0.45, fill=mix(ink, GOLD_GLOW, t) + (255,))
    return big.resize((SIZE, SIZE), Image.LANCZOS)


def frame(index):
    # Beads light one after another, each fading in over two frames.
    last = COUNT_FRAMES - 4
    lit = [smooth((index - 1 - k * last / (BEADS - 1)) / 2) for k in range(BEADS)]
    # Then the glow breathes once; the loop starts again from no glow.
    g = 0.0
    if index >= COUNT_FRAMES:
        g = math.sin(math.pi * (index - COUNT_FRAMES + 1) / (GLOW_FRAMES + 1)) ** 2
    img = emblem(g).convert("RGBA")
    img.alpha_composite(beads_layer(lit, g))
    return img.convert("RGB")


def to_palette(img, colours):
    """Each pixel as the index of its nearest palette colour. Done here
    rather than by Pillow, whose lookup cache rounds colours and so maps
    white to a near-white."""
    entries = [tuple(colours[i : i + 3]) for i in range(0, len(colours), 3)]
    nearest = {}

    def index(rgb):
        if rgb not in nearest:
            nearest[rgb] = min(
                range(len(entries)),
                key=lambda i: sum((a - b) ** 2 for a, b in zip(rgb, entries[i])))
        return nearest[rgb]

    out = Image.new("P", img.size)
    out.putdata([index(rgb) for rgb in img.getdata()])
    out.putpalette(colours + [255, 0, 255])
    return out


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else (
        Path(__file__).resolve().parent.parent / "assets" / "images" / "Tazora.gif")
    frames = [frame(i) for i in range(FRAMES)]
    # One palette for all frames, taken from the fullest ones, so colours
    # do not flicker from frame to frame; the last index is kept free to
    # mark pixels that did not change.
    sample = Image.new("RGB", (SIZE * 2, SIZE))
    sample.paste(frames[0], (0, 0))
    sample.paste(frames[FRAMES - 6], (SIZE, 0))
    found = sample.quantize(colors=KEEP - 1, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    # Pure white stays pure white, to match the splash page.
    colours = found.getpalette()[: 3 * (KEEP - 1)] + list(WHITE)
    indexed = [to_palette(f, colours) for f in frames]
    # Unchanged pixels become transparent over the frame before (kept, not
    # disposed): long runs of one index, which LZW packs into almost nothing.
    shown = [indexed[0]]
    for before, now in zip(indexed, indexed[1:]):
        a, b = before.tobytes(), now.tobytes()
        delta = Image.frombytes("P", now.size, bytes(y if x != y else KEEP for x, y in zip(a, b)))
        delta.putpalette(colours + [255, 0, 255])
        shown.append(delta)
    indexed[0].putpalette(colours + [255, 0, 255])
    out.parent.mkdir(parents=True, exist_ok=True)
    shown[0].save(
        out,
        save_all=True,
        append_images=shown[1:],
        duration=DURATIONS,
        loop=0,
        optimize=False,
        transparency=KEEP,
        disposal=1,
    )
    # Read it back: every frame must show what was drawn.
    check = Image.open(out)
    for i, want in enumerate(indexed):
        check.seek(i)
        got = check.convert("RGB").tobytes()
        if got != want.convert("RGB").tobytes():
            sys.exit(f"{out}: frame {i} reads back wrong")
    print(f"{out}: {FRAMES} frames, {out.stat().st_size} bytes")


if __name__ == "__main__":
    main()
