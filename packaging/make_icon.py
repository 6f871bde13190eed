#!/usr/bin/python3
"""Draws the app icon from the splash's mark: the green disc with its gold
eight-point star and crescent, without the bead ring, on a transparent
ground.

Writes packaging/icons/tazora.svg and tazora-<size>.png for the sizes the
freedesktop icon theme looks up. Run by hand after changing the drawing
(needs Debian's python3-pil); the files are committed, never made at build
time:
    packaging/make_icon.py
"""

import math
import sys
from pathlib import Path

from PIL import Image, ImageDraw

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "scripts"))
import make_splash_gif as mark  # noqa: E402  the colours and sizes of the mark

SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
SCALE = 4  # drawn larger, then scaled down, for smooth edges
# The disc fills the icon but for a thin margin, as icon themes expect.
HALF = mark.DISC_RADIUS + 8
CENTRE = mark.SIZE / 2


def hex_colour(rgb):
    return "#%02x%02x%02x" % rgb


def star_points(r, turn):
    return [(CENTRE + r * math.cos(turn + k * math.pi / 2), CENTRE + r * math.sin(turn + k * math.pi / 2))
            for k in range(4)]


def shapes():
    """The drawing as (kind, data, colour) in the mark's coordinates."""
    c = CENTRE
    out = []
    # The disc, lit softly from its centre.
    for step in range(24):
        t = step / 23
        out.append(("shade", (c, c, mark.DISC_RADIUS * (1 - 0.75 * t)),
                    mark.mix(mark.GREEN, mark.GREEN_LIT, mark.smooth(t))))
    out.append(("ring", (c, c, mark.DISC_RADIUS - 9, 2), mark.GOLD_LIGHT))
    for r, colour in ((76, mark.GOLD_LIGHT), (66, mark.GREEN_DEEP)):
        for turn in (math.pi / 4, 0.0):
            out.append(("polygon", star_points(r, turn), colour))
    out.append(("disc", (c, c, 46), mark.GREEN_LIT))
    out.append(("disc", (c - 3, c, 30), mark.GOLD_LIGHT))
    out.append(("disc", (c + 9, c - 6, 25), mark.GREEN_LIT))
    return out


def png(size):
    big = size * SCALE
    k = big / (2 * HALF)  # mark units -> pixels
    x0 = CENTRE - HALF

    def p(x, y):
        return ((x - x0) * k, (y - x0) * k)

    img = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for kind, data, colour in shapes():
        fill = colour + (255,)
        if kind in ("disc", "shade"):
            cx, cy, r = data
            d.ellipse([*p(cx - r, cy - r), *p(cx + r, cy + r)], fill=fill)
        elif kind == "ring":
            cx, cy, r, w = data
            d.ellipse([*p(cx - r, cy - r), *p(cx + r, cy + r)], outline=fill, width=max(1, round(w * k)))
        else:
            d.polygon([p(x, y) for x, y in data], fill=fill)
    return img.resize((size, size), Image.LANCZOS)


def svg():
    x0 = CENTRE - HALF
    lines = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
        f'viewBox="{x0:g} {x0:g} {2 * HALF:g} {2 * HALF:g}">',
        "  <title>Tazora</title>",
        "  <defs>",
        '    <radialGradient id="lit">',
        f'      <stop offset="0.25" stop-color="{hex_colour(mark.GREEN_LIT)}"/>',
        f'      <stop offset="1" stop-color="{hex_colour(mark.GREEN)}"/>',
        "    </radialGradient>",
        "  </defs>",
        f'  <circle cx="{CENTRE:g}" cy="{CENTRE:g}" r="{mark.DISC_RADIUS}" fill="url(#lit)"/>',
    ]
    for kind, data, colour in shapes():
        if kind == "shade":
            continue  # the gradient above stands for the rings of the PNGs
        if kind == "disc":
            cx, cy, r = data
            lines.append(f'  <circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" fill="{hex_colour(colour)}"/>')
        elif kind == "ring":
            cx, cy, r, w = data
            lines.append(f'  <circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" fill="none" '
                         f'stroke="{hex_colour(colour)}" stroke-width="{w:g}"/>')
        else:
            pts = " ".join(f"{x:.2f},{y:.2f}" for x, y in data)
            lines.append(f'  <polygon points="{pts}" fill="{hex_colour(colour)}"/>')
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def main():
    out = HERE / "icons"
    out.mkdir(exist_ok=True)
    (out / "tazora.svg").write_text(svg(), encoding="utf-8")
    for size in SIZES:
        png(size).save(out / f"tazora-{size}.png", optimize=True)
    print(f"{out}: tazora.svg and {len(SIZES)} PNGs")


if __name__ == "__main__":
    main()
