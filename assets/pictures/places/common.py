"""Shared drawing kit for the event pictures of places.

Every scene builds an SVG document of 800 x 544 with the game's palette and ink
outlines; the build renders it to PNG with rsvg-convert.
"""

import os
import random
import sys

_LIB = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "lib")
if _LIB not in sys.path:
    sys.path.insert(0, _LIB)

W, H = 800, 544

from palette import (INK, SKY_TOP, SKY_LOW, MOON, STAR, GOLD, RED, NEON, WOOD,  # noqa: E402,F401
                     BEIGE, GREEN, SKIN, SKIN_SH, JACKET, BLOUSE, COAT, WAIST, SILVER, WHITE, mix)
from palette import PALACE as PAL_BLACK, ROUND_FONT as FONT_JP, GOTHIC_FONT as FONT_JP2  # noqa: E402,F401
from palette import LATIN_FONT as FONT_EN  # noqa: E402,F401
import lettering  # noqa: E402
from lettering import Lang, MEDIUM, BOLD, EXTRABOLD  # noqa: E402,F401

FELT = "#2f6b4a"


def shade(c, t=0.3):
    return mix(c, INK, t)


def tint(c, t=0.3):
    return mix(c, WHITE, t)


def _fmt(v):
    if isinstance(v, float):
        s = ("%.2f" % v).rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def _attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (k, _fmt(v)))
    return " ".join(out)


def pts(points):
    return " ".join("%s,%s" % (_fmt(float(x)), _fmt(float(y))) for x, y in points)


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


class Svg:
    """An SVG document assembled element by element, back to front, lettered in lang."""

    def __init__(self, w=W, h=H, lang=None):
        self.w, self.h = w, h
        self.lang = lang or Lang("ja")
        self.defs = []
        self.body = []
        self._ids = 0

    def uid(self, stem):
        self._ids += 1
        return "%s%d" % (stem, self._ids)

    # -- paint servers ---------------------------------------------------
    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        gid = self.uid("lg")
        s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            _fmt(o), c, (' stop-opacity="%s"' % _fmt(a)) if a is not None else "")
            for o, c, a in (st if len(st) == 3 else (st[0], st[1], None) for st in stops))
        u = ' gradientUnits="%s"' % units if units else ""
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
                         % (gid, _fmt(x1), _fmt(y1), _fmt(x2), _fmt(y2), u, s))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, units=None):
        gid = self.uid("rg")
        s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            _fmt(o), c, (' stop-opacity="%s"' % _fmt(a)) if a is not None else "")
            for o, c, a in (st if len(st) == 3 else (st[0], st[1], None) for st in stops))
        u = ' gradientUnits="%s"' % units if units else ""
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>'
                         % (gid, _fmt(cx), _fmt(cy), _fmt(r), u, s))
        return "url(#%s)" % gid

    def blur(self, dev):
        fid = self.uid("bl")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, _fmt(dev)))
        return "url(#%s)" % fid

    def clip(self, inner):
        cid = self.uid("cp")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, inner))
        return "url(#%s)" % cid

    # -- elements --------------------------------------------------------
    def raw(self, s):
        self.body.append(s)

    def el(self, tag, **kw):
        self.body.append("<%s %s/>" % (tag, _attrs(kw)))

    def open(self, **kw):
        self.body.append("<g %s>" % _attrs(kw))

    def close(self):
        self.body.append("</g>")

    def rect(self, x, y, w, h, fill, stroke=INK, sw=3, **kw):
        self.el("rect", x=x, y=y, width=w, height=h, fill=fill,
                stroke=stroke if sw else None, stroke_width=sw if sw else None,
                stroke_linejoin="round", **kw)

    def poly(self, points, fill, stroke=INK, sw=3, **kw):
        self.el("polygon", points=pts(points), fill=fill,
                stroke=stroke if sw else None, stroke_width=sw if sw else None,
                stroke_linejoin="round", **kw)

    def line(self, points, stroke=INK, sw=2, fill="none", **kw):
        self.el("polyline", points=pts(points), fill=fill, stroke=stroke, stroke_width=sw,
                stroke_linejoin="round", stroke_linecap="round", **kw)

    def path(self, d, fill, stroke=INK, sw=3, **kw):
        self.el("path", d=d, fill=fill, stroke=stroke if sw else None,
                stroke_width=sw if sw else None, stroke_linejoin="round",
                stroke_linecap="round", **kw)

    def circle(self, cx, cy, r, fill, stroke=INK, sw=3, **kw):
        self.el("circle", cx=cx, cy=cy, r=r, fill=fill, stroke=stroke if sw else None,
                stroke_width=sw if sw else None, **kw)

    def ellipse(self, cx, cy, rx, ry, fill, stroke=INK, sw=3, **kw):
        self.el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill,
                stroke=stroke if sw else None, stroke_width=sw if sw else None, **kw)

    def text(self, x, y, s, size, fill=GOLD, font=FONT_JP, stroke=INK, sw=4, anchor="middle",
             weight=None, spacing=None, **kw):
        """Lettering with an ink outline under the fill, as the style asks."""
        common = dict(x=x, y=y, font_family=font, font_size=size, text_anchor=anchor,
                      font_weight=weight, letter_spacing=spacing, **kw)
        if sw:
            self.body.append("<text %s>%s</text>" % (_attrs(dict(common, fill=stroke, stroke=stroke,
                                                                  stroke_width=sw,
                                                                  stroke_linejoin="round")), esc(s)))
        self.body.append("<text %s>%s</text>" % (_attrs(dict(common, fill=fill)), esc(s)))

    def words(self, x, y, ja, en, size, room=None, weight=BOLD, en_size=None, font=FONT_JP, **kw):
        """One line of lettering in the picture's language: the Japanese as given, the
        English in the Latin face at en_size (else size), smaller where it must fit room."""
        if not self.lang.en:
            self.text(x, y, ja, size, font=font, **kw)
            return
        size = en_size or size
        if room:
            size = lettering.fit(en, room, size, weight, kw.get("spacing") or 0)
        self.text(x, y, en, size, font=FONT_EN, weight=weight, **kw)

    def render(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                'width="%d" height="%d" viewBox="0 0 %d %d"><defs>%s</defs>%s</svg>\n'
                % (self.w, self.h, self.w, self.h, "".join(self.defs), "".join(self.body)))


# -- recurring pieces of scenery --------------------------------------------

def night_sky(svg, top=SKY_TOP, low=SKY_LOW, y0=0, y1=H, horizon=None):
    stops = [(0, top), (1, low)] if horizon is None else [(0, top), (0.7, low), (1, horizon)]
    svg.rect(0, y0, W, y1 - y0, svg.linear(stops), sw=0)


def stars(svg, seed, n, x0=0, y0=0, x1=W, y1=300, avoid=None, bright=1.0):
    rng = random.Random(seed)
    for _ in range(n):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1) ** 1.0
        if avoid and avoid(x, y):
            continue
        r = rng.choice((0.8, 1.0, 1.2, 1.6, 2.2))
        op = min(1.0, rng.uniform(0.45, 1.0) * bright)
        if r > 2:
            # a few bigger stars get a little four-point twinkle
            svg.path("M%s %sl1.2 -4 1.2 4 4 1.2 -4 1.2 -1.2 4 -1.2 -4 -4 -1.2z" % (_fmt(x - 1.2), _fmt(y - 1.2)),
                     STAR, sw=0, opacity=op)
        else:
            svg.circle(round(x, 1), round(y, 1), r, STAR, sw=0, opacity=round(op, 2))


def moon(svg, cx, cy, r, glow=True, phase=None):
    if glow:
        svg.circle(cx, cy, r * 3.2, svg.radial([(0, MOON, 0.35), (0.35, MOON, 0.12), (1, MOON, 0)]), sw=0)
    svg.circle(cx, cy, r, MOON, sw=2)
    # a couple of flat craters, one shade darker
    svg.circle(cx - r * 0.3, cy - r * 0.2, r * 0.18, mix(MOON, "#c8c2a0", 0.6), sw=0)
    svg.circle(cx + r * 0.25, cy + r * 0.3, r * 0.12, mix(MOON, "#c8c2a0", 0.6), sw=0)
    if phase:
        svg.circle(cx + r * phase, cy - r * 0.15, r * 0.95, SKY_TOP, sw=0)


def dice_face(svg, x, y, s, n, fill=WHITE, pip=INK, sw=2, rot=0):
    """A flat die face, top-left at (x, y), side s, showing n pips."""
    svg.open(transform="rotate(%s %s %s)" % (_fmt(rot), _fmt(x + s / 2), _fmt(y + s / 2)))
    svg.rect(x, y, s, s, fill, sw=sw, rx=s * 0.18)
    q = s / 4
    spots = {1: [(2, 2)], 2: [(1, 1), (3, 3)], 3: [(1, 1), (2, 2), (3, 3)],
             4: [(1, 1), (3, 1), (1, 3), (3, 3)], 5: [(1, 1), (3, 1), (2, 2), (1, 3), (3, 3)],
             6: [(1, 1), (3, 1), (1, 2), (3, 2), (1, 3), (3, 3)]}[n]
    for i, j in spots:
        svg.circle(x + i * q, y + j * q, s * 0.09, pip, sw=0)
    svg.close()


def die_3d(svg, cx, cy, s, top=WHITE, side=None, front=None, pips=(1, 2, 3), sw=2, pip=INK):
    """A small isometric die: top, left and right faces with pips."""
    side = side or shade(top, 0.25)
    front = front or shade(top, 0.12)
    h = s * 0.5
    t = [(cx, cy - h), (cx + s * 0.87, cy), (cx, cy + h), (cx - s * 0.87, cy)]
    l = [(cx - s * 0.87, cy), (cx, cy + h), (cx, cy + h + s), (cx - s * 0.87, cy + s)]
    r = [(cx, cy + h), (cx + s * 0.87, cy), (cx + s * 0.87, cy + s), (cx, cy + h + s)]
    svg.poly(t, top, sw=sw)
    svg.poly(l, front, sw=sw)
    svg.poly(r, side, sw=sw)
    pr = s * 0.1

    def on(face, u, v):
        o, a, b = face[0], face[1], face[3]
        return (o[0] + (a[0] - o[0]) * u + (b[0] - o[0]) * v, o[1] + (a[1] - o[1]) * u + (b[1] - o[1]) * v)

    layouts = {1: [(0.5, 0.5)], 2: [(0.25, 0.25), (0.75, 0.75)], 3: [(0.22, 0.22), (0.5, 0.5), (0.78, 0.78)],
               4: [(0.27, 0.27), (0.73, 0.27), (0.27, 0.73), (0.73, 0.73)],
               5: [(0.25, 0.25), (0.75, 0.25), (0.5, 0.5), (0.25, 0.75), (0.75, 0.75)],
               6: [(0.27, 0.22), (0.73, 0.22), (0.27, 0.5), (0.73, 0.5), (0.27, 0.78), (0.73, 0.78)]}
    top_face = [t[3], t[0], t[1], t[2]]
    for face, n in ((top_face, pips[0]), (l, pips[1]), (r, pips[2])):
        for (u, v) in layouts[n]:
            x, y = on(face, u, v)
            svg.ellipse(x, y, pr, pr * (0.6 if face is top_face else 1.0), pip, sw=0)


def tree(svg, x, base, h, fill, sw=2, w=None):
    """A dark pine: stacked triangles on a short trunk."""
    w = w or h * 0.45
    svg.rect(x - w * 0.07, base - h * 0.15, w * 0.14, h * 0.15, shade(WOOD, 0.6), sw=sw)
    for k in range(3):
        top = base - h + k * h * 0.26
        bot = top + h * 0.42
        half = w * (0.3 + 0.2 * k)
        svg.poly([(x, top), (x + half, bot), (x - half, bot)], fill, sw=sw)


def tower(svg, cx, base, width, height, lit=1.0, sign=True, scale=1.0, seed=3, neon_on=True):
    """The black tower of the palace, stepped floors with gold and red windows,
    a neon dice on its roof. lit 0..1 says how many windows burn."""
    rng = random.Random(seed)
    floors = 7
    fh = height / (floors + 1.2)
    sw = 3 if scale >= 0.6 else 2
    y = base
    for f in range(floors):
        wf = width * (1 - f * 0.07)
        x0 = cx - wf / 2
        svg.rect(x0, y - fh, wf, fh, PAL_BLACK, sw=sw)
        # eaves: a thin gold ledge on every floor
        svg.rect(x0 - 6 * scale, y - fh - 3 * scale, wf + 12 * scale, 6 * scale, shade(GOLD, 0.15), sw=max(1, sw - 1))
        nwin = max(2, int(wf / (22 * scale)))
        gap = wf / nwin
        for k in range(nwin):
            wx = x0 + gap * k + gap * 0.28
            on = rng.random() < lit
            col = (GOLD if rng.random() < 0.65 else mix(RED, GOLD, 0.25)) if on else shade(PAL_BLACK, 0.2)
            svg.rect(wx, y - fh * 0.72, gap * 0.44, fh * 0.5, col, sw=max(1, sw - 1),
                     rx=gap * 0.2)
        y -= fh
    # the roof: a pointed cap and the neon dice standing on it
    wtop = width * (1 - floors * 0.07)
    svg.poly([(cx - wtop / 2 - 10 * scale, y), (cx + wtop / 2 + 10 * scale, y), (cx, y - fh * 0.9)],
             shade(RED, 0.35), sw=sw)
    if sign:
        s = fh * 0.9
        dy = y - fh * 0.9 - s * 1.05
        if neon_on:
            svg.circle(cx, dy + s * 0.5, s * 1.6, svg.radial([(0, NEON, 0.55), (1, NEON, 0)]), sw=0)
            # the dice turns slowly: two arcs of light swing round it
            r = s * 0.95
            svg.path("M%s %s A %s %s 0 0 1 %s %s" % (_fmt(cx - r), _fmt(dy + s * 0.3), _fmt(r), _fmt(r * 0.45),
                                                    _fmt(cx + r), _fmt(dy + s * 0.3)),
                     "none", stroke=tint(NEON, 0.4), sw=max(1, 2 * scale))
            svg.path("M%s %s A %s %s 0 0 0 %s %s" % (_fmt(cx - r), _fmt(dy + s * 0.7), _fmt(r), _fmt(r * 0.45),
                                                    _fmt(cx + r), _fmt(dy + s * 0.7)),
                     "none", stroke=tint(NEON, 0.4), sw=max(1, 2 * scale))
        svg.open(transform="rotate(12 %s %s)" % (_fmt(cx), _fmt(dy + s / 2)))
        svg.rect(cx - s / 2, dy, s, s, PAL_BLACK, stroke=NEON if neon_on else shade(NEON, 0.5),
                 sw=max(2, 3 * scale), rx=s * 0.2)
        for i, j in ((1, 1), (2, 2), (3, 3)):
            svg.circle(cx - s / 2 + i * s / 4, dy + j * s / 4, s * 0.09,
                       tint(NEON, 0.4) if neon_on else shade(NEON, 0.5), sw=0)
        svg.close()
    return y


def vignette(svg, strength=0.55, color=INK):
    svg.rect(0, 0, W, H, svg.radial([(0.55, color, 0), (1, color, strength)], cx=0.45, cy=0.4, r=0.75), sw=0)


def light_cone(svg, x_top, y_top, w_top, x_bot, y_bot, w_bot, color=WHITE, alpha=0.35):
    g = svg.linear([(0, color, alpha), (1, color, alpha * 0.25)], 0, 0, 0, 1)
    svg.poly([(x_top - w_top / 2, y_top), (x_top + w_top / 2, y_top), (x_bot + w_bot / 2, y_bot),
              (x_bot - w_bot / 2, y_bot)], g, sw=0)


def chips(svg, x, y, n, color, sw=2, r=9):
    """A stack of n chips seen a little from above."""
    for k in range(n):
        cy = y - k * 4
        svg.ellipse(x, cy + 2, r, r * 0.45, shade(color, 0.35), sw=sw)
        svg.ellipse(x, cy, r, r * 0.45, color, sw=sw)
    svg.ellipse(x, y - (n - 1) * 4, r * 0.5, r * 0.22, tint(color, 0.5), sw=0)


def card(svg, x, y, w, h, rot, face=True, suit="♥", sw=2):
    svg.open(transform="rotate(%s %s %s)" % (_fmt(rot), _fmt(x + w / 2), _fmt(y + h / 2)))
    if face:
        svg.rect(x, y, w, h, "#fbf6ea", sw=sw, rx=w * 0.12)
        col = RED if suit in "♥♦" else INK
        svg.text(x + w / 2, y + h * 0.64, suit, h * 0.45, fill=col, font=FONT_JP2, sw=0)
    else:
        svg.rect(x, y, w, h, RED, sw=sw, rx=w * 0.12)
        svg.rect(x + w * 0.15, y + h * 0.12, w * 0.7, h * 0.76, "none", stroke=GOLD, sw=1.5, rx=w * 0.08)
    svg.close()


def people_module():
    """The shared character kit of assets/pictures/lib."""
    import importlib
    import os
    import sys
    here = os.path.dirname(os.path.abspath(__file__))
    lib = os.path.join(os.path.dirname(here), "lib")
    if lib not in sys.path:
        sys.path.insert(0, lib)
    return importlib.import_module("people")


def chandelier(svg, cx, cy, s=1.0, glow=True):
    """A gold chandelier hanging from the top edge; (cx, cy) is its bowl."""
    if glow:
        svg.circle(cx, cy, 120 * s, svg.radial([(0, GOLD, 0.45), (0.5, GOLD, 0.12), (1, GOLD, 0)]), sw=0)
    svg.line([(cx, -5), (cx, cy - 30 * s)], stroke=INK, sw=3 * s)
    for k in (-3, -2, -1, 0, 1, 2, 3):
        x = cx + k * 17 * s
        y = cy - abs(k) * 2 * s
        svg.path("M%.1f %.1f Q %.1f %.1f %.1f %.1f" % (cx, cy - 26 * s, x, cy - 24 * s, x, y - 14 * s),
                 "none", stroke=shade(GOLD, 0.2), sw=3 * s)
        svg.rect(x - 3 * s, y - 14 * s, 6 * s, 12 * s, "#fff6d8", sw=1.5)
        svg.ellipse(x, y - 18 * s, 3 * s, 5 * s, "#fff3b0", sw=0)
    svg.path("M%.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (cx - 62 * s, cy, cx, cy + 34 * s, cx + 62 * s, cy),
             GOLD, sw=2.5)
    svg.ellipse(cx, cy, 62 * s, 7 * s, shade(GOLD, 0.15), sw=2)
    for k in range(-4, 5):
        x = cx + k * 13 * s
        svg.line([(x, cy + 6 * s), (x, cy + (20 - abs(k) * 2.5) * s)], stroke=tint(GOLD, 0.6), sw=2)
        svg.circle(x, cy + (22 - abs(k) * 2.5) * s, 2.5 * s, WHITE, sw=1)


def wall_sconce(svg, x, y, s=1.0):
    svg.circle(x, y - 8 * s, 46 * s, svg.radial([(0, GOLD, 0.5), (1, GOLD, 0)]), sw=0)
    svg.path("M%.1f %.1f q %.1f %.1f %.1f 0" % (x - 12 * s, y, 12 * s, 16 * s, 24 * s), GOLD, sw=2)
    svg.rect(x - 4 * s, y - 22 * s, 8 * s, 22 * s, "#fff6d8", sw=1.5)
    svg.ellipse(x, y - 27 * s, 4 * s, 6 * s, "#fff3b0", sw=1)


def figure(svg, who, x, y, **kw):
    """Paste a character from the shared kit."""
    svg.raw(people_module().figure(who, x, y, **kw))


def persp_floor(svg, vx, vy, y_far, y_near, x_left_near, x_right_near, cols, rows, colors, sw=1.5):
    """A tiled floor in one-point perspective towards (vx, vy), between the far edge
    y_far and the near edge y_near; tiles alternate through colors."""
    def at(y, x_near):
        # a line from (x_near, y_near) to the vanishing point, crossed at height y
        t = (y_near - y) / (y_near - vy)
        return x_near + (vx - x_near) * t

    # row edges spaced so tiles shrink with distance
    ys = []
    for r in range(rows + 1):
        u = r / rows
        d_near, d_far = 1.0 / (y_near - vy), 1.0 / (y_far - vy)
        ys.append(vy + 1.0 / (d_near + (d_far - d_near) * u))
    for r in range(rows):
        y0, y1 = ys[r], ys[r + 1]
        for c in range(cols):
            xa = x_left_near + (x_right_near - x_left_near) * c / cols
            xb = x_left_near + (x_right_near - x_left_near) * (c + 1) / cols
            quad = [(at(y0, xa), y0), (at(y0, xb), y0), (at(y1, xb), y1), (at(y1, xa), y1)]
            svg.poly(quad, colors[(r + c) % len(colors)], sw=sw)
    return ys
