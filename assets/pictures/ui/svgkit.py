"""Small SVG writing helpers shared by the screen pictures (sheets, notice, title)."""

import os
import sys
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))

from palette import (INK, SKY_TOP, SKY_LOW, MOON, STAR, PALACE, GOLD, RED, NEON,  # noqa: E402,F401
                     WOOD, BEIGE, GREEN, SKIN, JACKET, BLOUSE, SILVER, WHITE, mix)
from palette import ROUND_FONT as ROUND, GOTHIC_FONT as GOTHIC, LATIN_FONT as LATIN  # noqa: E402,F401
from lettering import Lang, MEDIUM, BOLD, EXTRABOLD, take_lang  # noqa: E402,F401
import lettering  # noqa: E402


def shade(c, t=0.35):
    """The one shadow tone of a material: mixed toward ink."""
    return mix(c, INK, t)


def tint(c, t=0.35):
    return mix(c, WHITE, t)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (k, escape(str(v), {'"': "&quot;"})))
    return " ".join(out)


def el(tag, body=None, **kw):
    a = attrs(**kw)
    head = "<%s%s" % (tag, (" " + a) if a else "")
    if body is None:
        return head + "/>"
    return head + ">" + body + "</%s>" % tag


def g(*children, **kw):
    return el("g", "".join(children), **kw)


def rect(x, y, w, h, fill, stroke=INK, sw=2, rx=None, **kw):
    return el("rect", x=x, y=y, width=w, height=h, rx=rx, fill=fill,
              stroke=stroke if sw else None, stroke_width=sw if sw else None,
              stroke_linejoin="round", **kw)


def circle(cx, cy, r, fill, stroke=INK, sw=2, **kw):
    return el("circle", cx=cx, cy=cy, r=r, fill=fill,
              stroke=stroke if sw else None, stroke_width=sw if sw else None, **kw)


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=2, **kw):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill,
              stroke=stroke if sw else None, stroke_width=sw if sw else None, **kw)


def path(d, fill, stroke=INK, sw=2, **kw):
    return el("path", d=d, fill=fill, stroke=stroke if sw else None,
              stroke_width=sw if sw else None, stroke_linejoin="round",
              stroke_linecap="round", **kw)


def poly(points, fill, stroke=INK, sw=2, **kw):
    pts = " ".join("%g,%g" % p for p in points)
    return el("polygon", points=pts, fill=fill, stroke=stroke if sw else None,
              stroke_width=sw if sw else None, stroke_linejoin="round", **kw)


def line(x1, y1, x2, y2, stroke=INK, sw=2, **kw):
    return el("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=sw,
              stroke_linecap="round", **kw)


def text(x, y, s, size, fill=GOLD, stroke=INK, sw=None, anchor="middle",
         family=ROUND, spacing=None, **kw):
    """Lettering: a fill with an ink outline painted underneath it."""
    if sw is None:
        sw = max(2, round(size / 7))
    return el("text", escape(s), x=x, y=y, font_family=family, font_size=size,
              text_anchor=anchor, fill=fill,
              stroke=stroke if sw else None, stroke_width=sw if sw else None,
              stroke_linejoin="round", paint_order="stroke fill",
              letter_spacing=spacing, **kw)


def words(lang, x, y, ja, en, size, room=None, weight=BOLD, en_size=None, **kw):
    """One line of lettering in the picture's language. The Japanese line is drawn as
    given; the English one in the Latin face at en_size (else size), made smaller until
    it fits in room when there is one."""
    if not lang.en:
        return text(x, y, ja, size, **kw)
    size = en_size or size
    if room:
        size = lettering.fit(en, room, size, weight, kw.get("spacing") or 0)
    return text(x, y, en, size, family=LATIN, font_weight=weight, **kw)


def fit(s, width, largest):
    """Font size at which a line of full-width characters fills at most width."""
    return min(largest, int(width / max(1, len(s))))


def linear(ident, stops, x1=0, y1=0, x2=0, y2=1):
    body = "".join(el("stop", offset=o, stop_color=c, stop_opacity=a)
                   for o, c, a in stops)
    return el("linearGradient", body, id=ident, x1=x1, y1=y1, x2=x2, y2=y2)


def radial(ident, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    body = "".join(el("stop", offset=o, stop_color=c, stop_opacity=a)
                   for o, c, a in stops)
    return el("radialGradient", body, id=ident, cx=cx, cy=cy, r=r, fx=fx, fy=fy)


def document(width, height, defs, *children):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" '
            'xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%d" height="%d" viewBox="0 0 %d %d">\n' % (width, height, width, height)
            + el("defs", "".join(defs)) + "\n"
            + "\n".join(children) + "\n</svg>\n")


def star(cx, cy, r, fill=STAR, stroke=None, sw=0, points=5, inner=0.45):
    import math
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = -math.pi / 2 + i * math.pi / points
        pts.append((round(cx + rr * math.cos(a), 2), round(cy + rr * math.sin(a), 2)))
    return poly(pts, fill, stroke=stroke or INK, sw=sw)


def sparkle(cx, cy, r, fill=STAR):
    """Four-pointed glint."""
    k = r * 0.22
    d = ("M%g,%g L%g,%g L%g,%g L%g,%g L%g,%g L%g,%g L%g,%g L%g,%g Z" %
         (cx, cy - r, cx + k, cy - k, cx + r, cy, cx + k, cy + k,
          cx, cy + r, cx - k, cy + k, cx - r, cy, cx - k, cy - k))
    return path(d, fill, sw=0)


def die(cx, cy, size, pips, fill=WHITE, pip=INK, sw=2, rot=0):
    """A die face seen straight on, with 1..6 pips."""
    h = size / 2
    o = size * 0.27
    spots = {
        1: [(0, 0)],
        2: [(-o, -o), (o, o)],
        3: [(-o, -o), (0, 0), (o, o)],
        4: [(-o, -o), (o, -o), (-o, o), (o, o)],
        5: [(-o, -o), (o, -o), (0, 0), (-o, o), (o, o)],
        6: [(-o, -o), (o, -o), (-o, 0), (o, 0), (-o, o), (o, o)],
    }[pips]
    pr = size * (0.13 if pips == 1 else 0.09)
    body = rect(-h, -h, size, size, fill, sw=sw, rx=size * 0.18)
    ace = RED if fill == WHITE else pip   # the red ace only shows on a white die
    body += "".join(circle(x, y, pr, ace if pips == 1 else pip, sw=0) for x, y in spots)
    return g(body, transform="translate(%g,%g) rotate(%g)" % (cx, cy, rot))
