#!/usr/bin/python3
"""Builds assets/fonts/ and src/theme/icon_table.cpp from their free sources.

Run by hand when a source font changes (the results are committed; nothing
is built or fetched at build time):

    /usr/bin/python3 src/theme/build_fonts.py

Needs python3-fonttools and python3-brotli (Debian), npm (to fetch the npm
packages into a temporary folder) and fonts-arabeyes (the Thuluth face).

Every OFL reading font is renamed so that its family name is its catalogue
key; those that lack the Quranic marks get them from Amiri, placed on the
face's own mark anchors, because Qt shapes each run of one font separately
and a mark drawn from a fallback font would cut the word's letter joining.
The Thuluth face (GPL-2 with the font embedding exception) is copied
unchanged: OFL marks may not be mixed into it.
"""

import os
import subprocess
import sys
import tarfile
import tempfile

from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FONTS = os.path.join(ROOT, "assets", "fonts")
ICON_TABLE = os.path.join(ROOT, "src", "theme", "icon_table.cpp")

NPM = {
    "amiri": "@expo-google-fonts/amiri",
    "amiri-quran": "@expo-google-fonts/amiri-quran",
    "aref-ruqaa": "@expo-google-fonts/aref-ruqaa",
    "plex": "@expo-google-fonts/ibm-plex-sans-arabic",
    "noto-naskh": "@expo-google-fonts/noto-naskh-arabic",
    "scheherazade": "@expo-google-fonts/scheherazade-new",
    "icons": "material-icons",
}
THOLOTH = "/usr/share/fonts/truetype/fonts-arabeyes/ae_Tholoth.ttf"
# The face's own notice (its name table: "distributed under the terms of GPL
# license with font embedding exception"), Debian's grant for the package
# (/usr/share/doc/fonts-arabeyes/copyright) and the exception in the FSF's
# standard wording, ahead of the full GPL-2.
THOLOTH_NOTICE = """\
ae_Tholoth.ttf (family "Tholoth"), shipped unmodified from Debian's
fonts-arabeyes 2.1-7 (/usr/share/fonts/truetype/fonts-arabeyes/ae_Tholoth.ttf).

Typeface and data (c) 2003-2007, Arabeyes.org. Latin glyphs are based on
"Free UCS Outline Fonts", www.nongnu.org/freefont. This font is distributed
under the terms of GPL license with font embedding exception.
Copyright (c) 2004-2006, Arabeyes Project.

These fonts are free; you can redistribute them and/or modify them under
the terms of the GNU General Public License as published by the Free
Software Foundation; either version 2 of the License.

This program is distributed in the hope that it will be useful,
but WITHOUT ANY WARRANTY; without even the implied warranty of
MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.  See the
GNU General Public License for more details.

Font embedding exception:

As a special exception, if you create a document which uses this font, and
embed this font or unaltered portions of this font into the document, this
font does not by itself cause the resulting document to be covered by the
GNU General Public License. This exception does not however invalidate any
other reasons why the document might be covered by the GNU General Public
License. If you modify this font, you may extend this exception to your
version of the font, but you are not obligated to do so. If you do not wish
to do so, delete this exception statement from your version.

The full text of the GNU General Public License, version 2, follows."""

# Marks that Arabic and Quranic texts put on letters. A face that lacks one
# gets Amiri's glyph.
MARKS = (list(range(0x0610, 0x061B)) + list(range(0x064B, 0x0660)) + [0x0670]
         + list(range(0x06D6, 0x06DD)) + list(range(0x06DF, 0x06E5))
         + [0x06E7, 0x06E8] + list(range(0x06EA, 0x06EE)))
# Small waw and small yeh are spacing letters that follow a letter.
SPACING = [0x06E5, 0x06E6]


def fetch(tmp):
    """npm pack every package into tmp; returns name -> unpacked folder."""
    dirs = {}
    for key, pkg in NPM.items():
        out = subprocess.run(["npm", "pack", pkg, "--silent"], cwd=tmp, check=True,
                             capture_output=True, text=True).stdout.strip().splitlines()[-1]
        dest = os.path.join(tmp, key)
        with tarfile.open(os.path.join(tmp, out)) as tar:
            tar.extractall(dest)
        dirs[key] = os.path.join(dest, "package")
    return dirs


def rename(font, family, style, weight):
    """Family name = the key the app asks for, on every platform's records."""
    # Keep the source's dates so that a rebuild gives the same bytes.
    font.recalcTimestamp = False
    name = font["name"]
    for nid in (1, 2, 3, 4, 6, 16, 17, 18, 21, 22, 25):
        name.removeNames(nameID=nid)
    name.removeNames(platformID=1)
    full = family if style == "Regular" or family.endswith(style) else f"{family} {style}"
    ps = full.replace(" ", "-").replace("_", "-")
    for nid, value in ((1, family), (2, style), (3, f"{ps};Tazora"), (4, full), (6, ps)):
        name.setName(value, nid, 3, 1, 0x409)
    os2 = font["OS/2"]
    os2.usWeightClass = weight
    # fsSelection: bit 0 italic, bit 5 bold, bit 6 regular.
    sel = os2.fsSelection & ~0b1100001
    sel |= 0x20 if weight >= 700 else (0x40 if style == "Regular" else 0)
    os2.fsSelection = sel
    font["head"].macStyle = 1 if weight >= 700 else 0
    if "fvar" in font or "STAT" in font:
        for t in ("STAT",):
            if t in font:
                del font[t]


def _bbox(font, gname):
    gs = font.getGlyphSet()
    from fontTools.pens.boundsPen import BoundsPen
    pen = BoundsPen(gs)
    gs[gname].draw(pen)
    return pen.bounds


def _mark_lookups(font):
    """(subtable, kind) for every mark attachment subtable of GPOS."""
    out = []
    for lk in font["GPOS"].table.LookupList.Lookup:
        for st in lk.SubTable:
            typ = lk.LookupType
            if typ == 9:
                typ, st = st.ExtensionLookupType, st.ExtSubTable
            if typ in (4, 5):
                out.append((st, st.MarkCoverage, st.MarkArray))
            elif typ == 6:
                out.append((st, st.Mark1Coverage, st.Mark1Array))
    return out


def add_marks(font, donor):
    """Copies the marks the face lacks from donor, sized like the face's own
    fatha/kasra and attached through the same anchors."""
    from fontTools.ttLib.tables import otTables as ot

    cmap = font.getBestCmap()
    dcmap = donor.getBestCmap()
    missing = [c for c in MARKS + SPACING if c not in cmap and c in dcmap]
    if not missing:
        return []
    dgs = donor.getGlyphSet()
    gdef = font["GDEF"].table
    above_t, below_t = cmap[0x064E], cmap[0x0650]
    d_above, d_below = dcmap[0x064E], dcmap[0x0650]
    tb = {"above": _bbox(font, above_t), "below": _bbox(font, below_t)}
    db = {"above": _bbox(donor, d_above), "below": _bbox(donor, d_below)}

    def height(b):
        return b[3] - b[1]

    scale = {k: height(tb[k]) / height(db[k]) for k in tb}
    # Keep the scale between the faces' em ratio and a bit over it, so a
    # flat template mark does not blow up or shrink the copies.
    em = font["head"].unitsPerEm / donor["head"].unitsPerEm
    for k in scale:
        scale[k] = min(max(scale[k], em * 0.8), em * 1.4)
    glyf = font["glyf"]
    hmtx = font["hmtx"]
    order = list(font.getGlyphOrder())
    added = []
    for cp in missing:
        dname = dcmap[cp]
        dbox = _bbox(donor, dname)
        if dbox is None:
            continue
        spacing = cp in SPACING
        where = "below" if (dbox[1] + dbox[3]) / 2 < 0 and not spacing else "above"
        s = scale["above"]
        t = tb[where]
        if spacing:
            dx, dy = 0, 0
        else:
            # Centre over the template mark; sit on its bottom (above marks)
            # or hang from its top (below marks).
            cx_t = (t[0] + t[2]) / 2
            cx_d = (dbox[0] + dbox[2]) / 2 * s
            dx = cx_t - cx_d
            dy = (t[1] - dbox[1] * s) if where == "above" else (t[3] - dbox[3] * s)
        rec = DecomposingRecordingPen(dgs)
        dgs[dname].draw(rec)
        pen = TTGlyphPen(None)
        rec.replay(TransformPen(pen, (s, 0, 0, s, dx, dy)))
        gname = f"uni{cp:04X}"
        while gname in order:
            gname += ".add"
        glyph = pen.glyph()
        glyph.recalcBounds(glyf)
        glyf[gname] = glyph
        order.append(gname)
        adv = round(donor["hmtx"][dname][0] * s) if spacing else hmtx[above_t][0]
        hmtx[gname] = (adv, getattr(glyph, "xMin", 0))
        for table in font["cmap"].tables:
            if table.isUnicode():
                table.cmap[cp] = gname
        if not spacing:
            gdef.GlyphClassDef.classDefs[gname] = 3
            template = above_t if where == "above" else below_t
            for st, cov, arr in _mark_lookups(font):
                if template not in cov.glyphs:
                    continue
                rec = arr.MarkRecord[cov.glyphs.index(template)]
                new = ot.MarkRecord()
                new.Class = rec.Class
                new.MarkAnchor = rec.MarkAnchor
                cov.glyphs.append(gname)
                arr.MarkRecord.append(new)
        added.append(cp)
    font.setGlyphOrder(order)
    # Coverage tables must be sorted by glyph id; re-sort with their records.
    gid = {g: i for i, g in enumerate(order)}
    for st, cov, arr in _mark_lookups(font):
        pairs = sorted(zip(cov.glyphs, arr.MarkRecord), key=lambda p: gid[p[0]])
        cov.glyphs = [p[0] for p in pairs]
        arr.MarkRecord = [p[1] for p in pairs]
        arr.MarkCount = len(arr.MarkRecord)
    font["maxp"].numGlyphs = len(order)
    return added


def attach_marks_to_space(font, bottom=0.55):
    """Pause marks (U+06D6..U+06DC) often stand alone between words. Unattached
    they sit at their design height: 1.3 em up in Amiri, where they hit the
    line above, and on the baseline in Aref Ruqaa. Give the space a base
    anchor for every mark class so they sit just over it."""
    from fontTools.ttLib.tables import otTables as ot

    em = font["head"].unitsPerEm
    space = font.getBestCmap()[0x20]
    half = font["hmtx"][space][0] / 2
    pause = {font.getBestCmap().get(c) for c in range(0x06D6, 0x06DD)}
    for lk in font["GPOS"].table.LookupList.Lookup:
        for st in lk.SubTable:
            typ = lk.LookupType
            if typ == 9:
                typ, st = st.ExtensionLookupType, st.ExtSubTable
            if typ != 4 or space in st.BaseCoverage.glyphs:
                continue
            marks = st.MarkCoverage.glyphs
            if not pause & set(marks):
                continue
            anchors = []
            for cls in range(st.ClassCount):
                i = next(i for i, r in enumerate(st.MarkArray.MarkRecord) if r.Class == cls)
                box = _bbox(font, marks[i])
                mark = st.MarkArray.MarkRecord[i].MarkAnchor
                a = ot.Anchor()
                a.Format = 1
                a.XCoordinate = round(mark.XCoordinate + half - (box[0] + box[2]) / 2)
                a.YCoordinate = round(mark.YCoordinate + bottom * em - box[1])
                anchors.append(a)
            rec = ot.BaseRecord()
            rec.BaseAnchor = anchors
            order = {g: n for n, g in enumerate(font.getGlyphOrder())}
            pairs = list(zip(st.BaseCoverage.glyphs, st.BaseArray.BaseRecord)) + [(space, rec)]
            pairs.sort(key=lambda p: order[p[0]])
            st.BaseCoverage.glyphs = [p[0] for p in pairs]
            st.BaseArray.BaseRecord = [p[1] for p in pairs]
            st.BaseArray.BaseCount = len(pairs)


def reading_fonts(src):
    amiri = os.path.join(src["amiri"], "400Regular", "Amiri_400Regular.ttf")
    donor = TTFont(amiri)
    plan = [
        # (source file, family key, style, weight, output file)
        (amiri, "ArbFONTS-Amiri", "Regular", 400, "ArbFONTS-Amiri.ttf"),
        (os.path.join(src["amiri"], "700Bold", "Amiri_700Bold.ttf"),
         "ArbFONTS-Amiri Bold", "Bold", 700, "ArbFONTS-Amiri-Bold.ttf"),
        (os.path.join(src["amiri-quran"], "400Regular", "AmiriQuran_400Regular.ttf"),
         "ArbFONTS-Amiri Quran", "Regular", 400, "ArbFONTS-Amiri-Quran.ttf"),
        (os.path.join(src["scheherazade"], "400Regular", "ScheherazadeNew_400Regular.ttf"),
         "ArbFONTS-Noon", "Regular", 400, "ArbFONTS-Noon.ttf"),
        (os.path.join(src["noto-naskh"], "400Regular", "NotoNaskhArabic_400Regular.ttf"),
         "ArbFONTS-Droid Naskh", "Regular", 400, "ArbFONTS-Droid-Naskh.ttf"),
        (os.path.join(src["aref-ruqaa"], "400Regular", "ArefRuqaa_400Regular.ttf"),
         "ArefRuqaa", "Regular", 400, "ArefRuqaa.ttf"),
    ]
    for path, family, style, weight, out in plan:
        font = TTFont(path)
        added = add_marks(font, donor)
        cmap = font.getBestCmap()
        if 0x0671 not in cmap and 0x0627 in cmap:
            # Alef wasla drawn as alef keeps the joining of the letter before.
            for table in font["cmap"].tables:
                if table.isUnicode():
                    table.cmap[0x0671] = cmap[0x0627]
        if family != "ArbFONTS-Amiri Quran":  # its tall lines leave them room
            attach_marks_to_space(font)
        rename(font, family, style, weight)
        font.save(os.path.join(FONTS, out))
        print(f"{out}: {family}, added {[hex(c) for c in added]}")


def thuluth_font():
    # Copied unchanged. Tholoth is GPL-2 with the font embedding exception;
    # copying Amiri's marks (OFL) into it made a file that could meet
    # neither licence. The app's keys "AM_Thulth" and "DTHULUTH" are
    # substitutions for its family "Tholoth", with Amiri after it for the
    # marks it lacks (FontRegistry).
    import shutil
    shutil.copyfile(THOLOTH, os.path.join(FONTS, "ae_Tholoth.ttf"))
    print("ae_Tholoth.ttf")


def interface_fonts(src):
    # Copied unchanged: "Plex" is a Reserved Font Name, which a modified
    # (renamed) copy may not carry. The app maps "IBMPlexSansArabic" to the
    # face's own family "IBM Plex Sans Arabic" (FontRegistry).
    import shutil
    for folder, style in (("400Regular", "Regular"), ("500Medium", "Medium"), ("700Bold", "Bold")):
        out = f"IBMPlexSansArabic-{style}.ttf"
        shutil.copyfile(os.path.join(src["plex"], folder, f"IBMPlexSansArabic_{folder}.ttf"),
                        os.path.join(FONTS, out))
        print(out)


def cff_to_glyf(font):
    """Static TrueType outlines from the CFF ones of the icon webfonts."""
    gs = font.getGlyphSet()
    order = font.getGlyphOrder()
    glyf = newTable("glyf")
    glyf.glyphOrder = order
    glyf.glyphs = {}
    for name in order:
        pen = TTGlyphPen(None)
        gs[name].draw(Cu2QuPen(pen, 1.0, reverse_direction=True))
        glyf.glyphs[name] = pen.glyph()
    font["loca"] = newTable("loca")
    font["glyf"] = glyf
    del font["CFF "]
    if "VORG" in font:
        del font["VORG"]
    maxp = font["maxp"]
    maxp.tableVersion = 0x00010000
    for attr in ("maxZones", "maxTwilightPoints", "maxStorage", "maxFunctionDefs",
                 "maxInstructionDefs", "maxStackElements", "maxSizeOfInstructions",
                 "maxComponentElements", "maxPoints", "maxContours",
                 "maxCompositePoints", "maxCompositeContours", "maxComponentDepth"):
        setattr(maxp, attr, 0)
    maxp.maxZones = 1
    font["head"].glyphDataFormat = 0
    font["head"].indexToLocFormat = 0
    post = font["post"]
    post.formatType = 2.0
    post.extraNames = []
    post.mapping = {}
    post.glyphOrder = order
    font.sfntVersion = "\x00\x01\x00\x00"
    for name in order:
        glyf.glyphs[name].recalcBounds(glyf)
    for name in order:
        adv, _ = font["hmtx"][name]
        g = glyf.glyphs[name]
        font["hmtx"][name] = (adv, getattr(g, "xMin", 0))


ICON_STYLES = (("Filled", "material-icons", "MaterialIconsFilled"),
               ("Rounded", "material-icons-round", "MaterialIconsRounded"),
               ("Outlined", "material-icons-outlined", "MaterialIconsOutlined"))


def ligatures(font):
    """Ligature name -> code point of the glyph it forms."""
    cmap = font.getBestCmap()
    by_glyph = {}
    for cp, g in cmap.items():
        if cp >= 0xE000:
            by_glyph.setdefault(g, cp)
    chars = {g: chr(cp) for cp, g in cmap.items() if cp < 0x80}
    out = {}
    for lk in font["GSUB"].table.LookupList.Lookup:
        for st in lk.SubTable:
            if lk.LookupType == 7:
                st = st.ExtSubTable
            for first, ligs in getattr(st, "ligatures", {}).items():
                for lig in ligs:
                    try:
                        name = "".join(chars[c] for c in [first] + lig.Component)
                    except KeyError:
                        continue
                    if lig.LigGlyph in by_glyph:
                        out[name] = by_glyph[lig.LigGlyph]
    return out


def icon_fonts(src):
    tables = {}
    for style, base, family in ICON_STYLES:
        font = TTFont(os.path.join(src["icons"], "iconfont", base + ".woff2"))
        font.flavor = None
        tables[style] = ligatures(font)
        if "CFF " in font:
            cff_to_glyf(font)
        # The app draws by code point; the name ligatures only add weight.
        for tag in ("GSUB", "GPOS", "GDEF"):
            if tag in font:
                del font[tag]
        font["post"].formatType = 3.0
        rename(font, family, "Regular", 400)
        out = family + ".ttf"
        font.save(os.path.join(FONTS, out))
        print(out, len(tables[style]), "names")
    # Code points above the BMP are easter eggs ("goat"); leave them out.
    names = sorted(n for n in set().union(*tables.values())
                   if all(t.get(n, 0) <= 0xFFFF for t in tables.values()))
    lines = [
        "// Generated by src/theme/build_fonts.py from the material-icons fonts:",
        "// icon name -> code point in the filled, rounded and outlined font (0 = not",
        "// in that style). Sorted by name for binary search.",
        '#include "theme/icon_table.h"',
        "",
        "#include <iterator>",
        "",
        "const IconTableEntry kIconTable[] = {",
    ]
    for n in names:
        cps = [tables[s].get(n, 0) for s, _, _ in ICON_STYLES]
        lines.append(f'    {{"{n}", {{0x{cps[0]:04X}, 0x{cps[1]:04X}, 0x{cps[2]:04X}}}}},')
    lines += ["};", "", "const std::size_t kIconTableSize = std::size(kIconTable);", ""]
    with open(ICON_TABLE, "w", encoding="utf-8") as fh:
        fh.write("\n".join(lines))
    print(ICON_TABLE, len(names), "names")


def licences(src):
    """The licence texts travel with the fonts (they are compiled in too)."""
    import shutil
    notices, body = [], None
    for key in ("amiri", "amiri-quran", "aref-ruqaa", "plex", "noto-naskh", "scheherazade"):
        with open(os.path.join(src[key], "LICENSE_FONT"), encoding="utf-8") as fh:
            text = fh.read()
        head, _, rest = text.partition("This Font Software is licensed")
        notices.append(head.strip())
        body = body or "This Font Software is licensed" + rest
    with open(os.path.join(FONTS, "OFL-1.1.txt"), "w", encoding="utf-8") as fh:
        fh.write("\n\n".join(notices) + "\n\n" + body)
    shutil.copyfile(os.path.join(src["icons"], "LICENSE"),
                    os.path.join(FONTS, "MaterialIcons-Apache-2.0.txt"))
    with open("/usr/share/common-licenses/GPL-2", encoding="utf-8") as fh:
        gpl = fh.read()
    with open(os.path.join(FONTS, "Tholoth-GPL-2.txt"), "w", encoding="utf-8") as fh:
        fh.write(THOLOTH_NOTICE + "\n\n" + gpl)


def main():
    os.makedirs(FONTS, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        src = fetch(tmp)
        reading_fonts(src)
        thuluth_font()
        interface_fonts(src)
        icon_fonts(src)
        licences(src)


if __name__ == "__main__":
    sys.exit(main())
