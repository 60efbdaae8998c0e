"""Checks the English pictures against the Japanese ones they stand in for:
lang_check.py GAME_DIR SVG_DIR RSVG_CONVERT

- Every picture lettered in Japanese has an English edition at the same path under
  GAME_DIR/lang/en, and an English edition letters no Japanese (read from the SVG the
  build wrote it from, SVG_DIR/<kind>/en/<name>.svg).
- An English picture stands in for a Japanese one of the same path and the same size
  (the screens copy fixed cells out of the sheets), and is not the very same picture.
- English lines are sized from the font's advance widths: a line measured so must come out
  about that wide when rsvg-convert draws it, or the lines sized to fit their plates spill
  over them.
"""

import glob
import os
import re
import struct
import subprocess
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "lib"))

import lettering  # noqa: E402
from palette import LATIN_FONT  # noqa: E402

LANG = "en"
FOLDERS = ("graphic/event", "charact")
JAPANESE = re.compile("[\u3000-\u30ff\u4e00-\u9fff\uff00-\uffef]")
TEXT = re.compile(r"<text\b[^>]*>(.*?)</text>", re.S)


def lettered_in_japanese(svg_path):
    with open(svg_path, encoding="utf-8") as f:
        return any(JAPANESE.search(s) for s in TEXT.findall(f.read()))


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def ink_span(png):
    """First and last column with any ink in an 8-bit RGBA PNG, as rsvg-convert writes it."""
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(png):
        length, kind = struct.unpack(">I4s", png[pos:pos + 8])
        body = png[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert (depth, colour) == (8, 6), "not 8-bit RGBA"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, prev, inked = zlib.decompress(idat), width * 4, bytearray(width * 4), set()
    for row in range(height):
        kind, line = raw[row * (stride + 1)], bytearray(raw[row * (stride + 1) + 1:(row + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b, c = prev[i], prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        inked.update(i // 4 for i in range(3, stride, 4) if line[i])
        prev = line
    return (min(inked), max(inked)) if inked else None


# Lines drawn at a known size: (line, weight, size). Runs of the narrowest and the widest
# letters tell a wrong glyph's width from a right one.
MEASURED = (
    ("The Kirishima Siblings", lettering.EXTRABOLD, 36),
    ("Choose the computer’s character", lettering.MEDIUM, 12),
    ("After every safe box, all boxes", lettering.MEDIUM, 14),
    ("iiiiiiiiiiiiiiiiiiii", lettering.BOLD, 30),
    ("WWWWWWWWWW", lettering.BOLD, 30),
)


def measure_faults(rsvg):
    faults = []
    for line, weight, size in MEASURED:
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="800" height="80">'
               '<text x="10" y="50" font-family="%s" font-weight="%d" font-size="%d">%s</text></svg>'
               % (LATIN_FONT, weight, size, line))
        png = subprocess.run([rsvg, "-f", "png"], input=svg.encode("utf-8"), capture_output=True,
                             check=True).stdout
        span = ink_span(png)
        drawn = span[1] - span[0] + 1 if span else 0
        expected = lettering.width(line, size, weight)
        # ink leaves out the side bearings of the ends, and kerning only narrows a line
        if not expected * 0.95 <= drawn <= expected * 1.02 + 1:
            faults.append("%r at %d: measured %.0f px wide, drawn %d px" % (line, size, expected, drawn))
    return faults


def game_pictures(root):
    found = {}
    for folder in FOLDERS:
        for path in glob.glob(os.path.join(root, folder, "*.qz[gj]")):
            found[os.path.splitext(os.path.basename(path))[0]] = folder + "/" + os.path.basename(path)
    return found


def edition_faults(game_dir, svg_dir):
    faults = []
    japanese = game_pictures(game_dir)
    english = game_pictures(os.path.join(game_dir, "lang", LANG))
    if not japanese:
        return ["no pictures under %s" % game_dir]
    for svg in sorted(glob.glob(os.path.join(svg_dir, "*", "*.svg"))):
        stem = os.path.splitext(os.path.basename(svg))[0]
        if stem in japanese and lettered_in_japanese(svg) and stem not in english:
            faults.append("%s has words but no English edition (lang/%s/%s)" % (japanese[stem], LANG, japanese[stem]))
    for stem, rel in sorted(english.items()):
        ours = os.path.join(game_dir, "lang", LANG, rel)
        theirs = os.path.join(game_dir, rel)
        if japanese.get(stem) != rel:
            faults.append("lang/%s/%s stands in for no Japanese picture" % (LANG, rel))
            continue
        if png_size(ours) != png_size(theirs):
            faults.append("lang/%s/%s is %s pixels, the Japanese picture %s"
                          % (LANG, rel, "x".join(map(str, png_size(ours) or ("?",))),
                             "x".join(map(str, png_size(theirs) or ("?",)))))
        with open(ours, "rb") as a, open(theirs, "rb") as b:
            if a.read() == b.read():
                faults.append("lang/%s/%s is the Japanese picture itself" % (LANG, rel))
        sources = glob.glob(os.path.join(svg_dir, "*", LANG, stem + ".svg"))
        if not sources:
            faults.append("lang/%s/%s: no SVG it was drawn from" % (LANG, rel))
        elif any(lettered_in_japanese(s) for s in sources):
            faults.append("lang/%s/%s still has Japanese lettering" % (LANG, rel))
    return faults


def main(argv):
    if len(argv) != 4:
        sys.stderr.write("usage: lang_check.py GAME_DIR SVG_DIR RSVG_CONVERT\n")
        return 2
    faults = measure_faults(argv[3]) + edition_faults(argv[1], argv[2])
    for f in faults:
        print(f)
    print("%d fault(s)" % len(faults) if faults else "every picture with words has a fitting English edition")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
