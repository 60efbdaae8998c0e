"""The language a picture is lettered in, and the face of its English lettering.

Every generator draws Japanese unless its command line starts with "--lang en"; the
Japanese pictures come out exactly as they always have. English lettering is set in
M PLUS 2, and its lines are sized from the font's own advance widths, so a line fits
the plate it is written on whatever its length.
"""

import struct
import subprocess

from palette import LATIN_FONT  # noqa: F401

LANGS = ("ja", "en")

MEDIUM, BOLD, EXTRABOLD = 500, 700, 800
_STYLE = {MEDIUM: "Medium", BOLD: "Bold", EXTRABOLD: "ExtraBold"}
_FAMILY = "M PLUS 2"


def take_lang(argv):
    """(language, argv without the option) from a command line that may begin with --lang."""
    if len(argv) > 1 and argv[1] == "--lang":
        if len(argv) < 3 or argv[2] not in LANGS:
            raise SystemExit("--lang takes one of: %s" % ", ".join(LANGS))
        return argv[2], argv[:1] + argv[3:]
    return "ja", list(argv)


class Lang:
    """A picture's language: lang(ja, en) picks the one of two that belongs to it."""

    def __init__(self, code="ja"):
        if code not in LANGS:
            raise ValueError("no lettering in %r" % code)
        self.code = code
        self.en = code == "en"

    def __call__(self, ja, en):
        return en if self.en else ja


# ---------------------------------------------------------------- metrics

class _Face:
    """Advance widths of one font file, read from its cmap (format 4) and hmtx tables."""

    def __init__(self, path):
        with open(path, "rb") as fh:
            data = fh.read()
        count = struct.unpack(">H", data[4:6])[0]
        tables = {}
        for i in range(count):
            tag, _, off, _ = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
            tables[tag] = off
        self.upem = struct.unpack(">H", data[tables[b"head"] + 18:tables[b"head"] + 20])[0]
        metrics = struct.unpack(">H", data[tables[b"hhea"] + 34:tables[b"hhea"] + 36])[0]
        hmtx = tables[b"hmtx"]
        self.advances = [struct.unpack(">H", data[hmtx + 4 * i:hmtx + 4 * i + 2])[0]
                         for i in range(metrics)]
        self.cmap = self._bmp_cmap(data, tables[b"cmap"])

    @staticmethod
    def _bmp_cmap(data, cmap):
        count = struct.unpack(">H", data[cmap + 2:cmap + 4])[0]
        for i in range(count):
            platform, encoding, off = struct.unpack(">HHI", data[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
            sub = cmap + off
            if (platform, encoding) in ((3, 1), (0, 3)) and struct.unpack(">H", data[sub:sub + 2])[0] == 4:
                break
        else:
            raise ValueError("no Unicode BMP character map")
        segs = struct.unpack(">H", data[sub + 6:sub + 8])[0] // 2

        def array(k):
            start = sub + 14 + k * 2 * segs + (2 if k else 0)
            return struct.unpack(">%dH" % segs, data[start:start + 2 * segs]), start

        (ends, _), (starts, _), (deltas, _), (offsets, offsets_at) = (array(k) for k in range(4))
        glyphs = {}
        for k in range(segs):
            for code in range(starts[k], min(ends[k], 0x2FFF) + 1):
                if offsets[k] == 0:
                    glyph = (code + deltas[k]) & 0xFFFF
                else:
                    at = offsets_at + 2 * k + offsets[k] + 2 * (code - starts[k])
                    glyph = struct.unpack(">H", data[at:at + 2])[0]
                    if glyph:
                        glyph = (glyph + deltas[k]) & 0xFFFF
                glyphs[code] = glyph
        return glyphs

    def advance(self, ch):
        glyph = self.cmap.get(ord(ch), 0)
        return self.advances[min(glyph, len(self.advances) - 1)] / self.upem


_faces = {}


def _face(weight):
    if weight not in _faces:
        pattern = "%s:style=%s" % (_FAMILY, _STYLE[weight])
        path = subprocess.run(["fc-match", "-f", "%{file}", pattern], check=True,
                              capture_output=True, text=True).stdout.strip()
        if _FAMILY.replace(" ", "").lower() not in path.replace(" ", "").lower():
            raise SystemExit("English lettering needs the font %s (fonts-mplus); fontconfig "
                             "offers %s" % (pattern, path or "nothing"))
        _faces[weight] = _Face(path)
    return _faces[weight]


def width(s, size, weight=BOLD, spacing=0):
    """How wide a line of English runs at a size, kerning left out (it only narrows)."""
    return size * sum(_face(weight).advance(ch) for ch in s) + spacing * max(0, len(s) - 1)


def fit(s, room, largest, weight=BOLD, spacing=0):
    """The largest size up to `largest`, in half points, at which the line fits in `room`."""
    size = float(largest)
    while size > 6 and width(s, size, weight, spacing) > room:
        size -= 0.5
    return int(size) if size == int(size) else size
