"""Writing a picture of the game as an SVG document, and the props the story needs.

    import scene, people
    pic = scene.Picture()                      # 800 x 544
    sky = pic.gradient("linear", [(0, "#141a3a"), (1, "#2b2f6b")])
    pic.add('<rect width="800" height="544" fill="url(#%s)"/>' % sky)
    pic.add(people.figure("brother", 300, 200, 0.9, "grin", crop="half"))
    pic.save("out.svg")

Picture(width=800, height=544, lang=Lang("ja"))   lang: the language of its lettering
    .gradient(kind, stops, **attrs) -> id   kind "linear" (x1..y2 attrs, default
                                             top to bottom) or "radial" (cx, cy, r...);
                                             stops: [(offset, colour[, opacity])]
    .add(fragment)                           append SVG text
    .text(x, y, s, size, fill, anchor)       lettering, ink-outlined
    .svg() -> str, .save(path)
Props (return SVG fragments): treasure_box, skeleton, stars, moon, coins, sparkle,
speed_lines, magic_circle, deed (lettered in a given language), round_table, spotlight
(needs a Picture for its gradient). Colours are those of the picture style note.
"""

import math
import random

from xml.sax.saxutils import escape

from palette import (INK, SKY_TOP, SKY_LOW, MOON, STAR, PALACE, GOLD, RED, NEON,  # noqa: F401
                     WOOD, BEIGE, GREEN, ROUND_FONT, LATIN_FONT, mix)
from lettering import Lang, BOLD


def shade(c, t=0.3):
    return mix(c, INK, t)


def tint(c, t=0.35):
    return mix(c, "#ffffff", t)


def f(v):
    s = ("%.1f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


class Picture:
    def __init__(self, width=800, height=544, lang=None):
        self.width, self.height = width, height
        self.lang = lang or Lang("ja")
        self.defs = []
        self.body = []
        self._n = 0

    def gradient(self, kind, stops, **attrs):
        self._n += 1
        gid = "g%d" % self._n
        if kind == "linear":
            attrs.setdefault("x1", 0)
            attrs.setdefault("y1", 0)
            attrs.setdefault("x2", 0)
            attrs.setdefault("y2", 1)
        a = " ".join('%s="%s"' % (k.replace("_", "-"), v) for k, v in attrs.items())
        st = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>'
                     % (s[0], s[1], s[2] if len(s) > 2 else 1) for s in stops)
        tag = "linearGradient" if kind == "linear" else "radialGradient"
        self.defs.append('<%s id="%s" %s>%s</%s>' % (tag, gid, a, st, tag))
        return gid

    def add(self, frag):
        self.body.append(frag)

    def rect(self, x, y, w, h, fill, extra=""):
        self.add('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"%s/>'
                 % (f(x), f(y), f(w), f(h), fill, extra))

    def text(self, x, y, s, size=32, fill=GOLD, anchor="middle", font=ROUND_FONT, outline=4,
             weight=None):
        common = ('x="%s" y="%s" font-family="%s" font-size="%s" text-anchor="%s"'
                  % (f(x), f(y), font, f(size), anchor))
        if weight:
            common += ' font-weight="%d"' % weight
        self.add('<text %s fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round">'
                 '%s</text><text %s fill="%s">%s</text>'
                 % (common, INK, outline, escape(s), common, fill, escape(s)))

    def svg(self):
        return ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
                'viewBox="0 0 %d %d"><defs>%s</defs>%s</svg>\n'
                % (self.width, self.height, self.width, self.height,
                   "".join(self.defs), "".join(self.body)))

    def save(self, path):
        with open(path, "w", encoding="utf-8") as fh:
            fh.write(self.svg())


# ---------------------------------------------------------------- props

def stars(seed, n, x0=0, y0=0, x1=800, y1=300, opacity=1.0):
    rnd = random.Random(seed)
    out = []
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        r = rnd.choice((0.8, 1.0, 1.2, 1.6))
        if r > 1.5:
            out.append('<path d="M%s,%s l1.2,3.6 3.6,1.2 -3.6,1.2 -1.2,3.6 -1.2,-3.6 -3.6,-1.2 '
                       '3.6,-1.2 z" fill="%s" opacity="%s"/>'
                       % (f(x), f(y - 4.8), STAR, f(opacity)))
        else:
            out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%s"/>'
                       % (f(x), f(y), f(r), STAR, f(opacity * rnd.uniform(0.5, 1))))
    return "".join(out)


def moon(x, y, r, crescent=True, sky=SKY_TOP):
    out = '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x), f(y), f(r), MOON)
    if crescent:
        out += '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x + r * 0.45), f(y - r * 0.25),
                                                              f(r * 0.9), sky)
    return out


def treasure_box(x, y, w, state="closed", lw=3):
    """A treasure box whose bottom centre is at (x, y), w wide.
    state: "closed", "open" (empty, lid up) or "skeleton" (lid up, skeleton popping out)."""
    h = w * 0.55
    x0 = x - w / 2
    top = y - h
    parts = []
    st = 'stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (INK, f(lw))
    if state != "closed":
        # lid thrown back
        parts.append('<path d="M%s,%s L%s,%s L%s,%s Q%s,%s %s,%s Z" fill="%s" %s/>'
                     % (f(x0 + 2), f(top), f(x0 + w - 2), f(top), f(x0 + w - 6), f(top - h * 0.8),
                        f(x), f(top - h * 1.1), f(x0 + 6), f(top - h * 0.8), shade(WOOD, 0.45), st))
        parts.append('<path d="M%s,%s L%s,%s" stroke="%s" stroke-width="%s"/>'
                     % (f(x0 + w * 0.3), f(top - 2), f(x0 + w * 0.32), f(top - h * 0.95), GOLD,
                        f(w * 0.06)))
        parts.append('<path d="M%s,%s L%s,%s" stroke="%s" stroke-width="%s"/>'
                     % (f(x0 + w * 0.7), f(top - 2), f(x0 + w * 0.68), f(top - h * 0.95), GOLD,
                        f(w * 0.06)))
        parts.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" %s/>'
                     % (f(x), f(top + 2), f(w / 2 - 3), f(h * 0.16), "#120e18", st))
        if state == "skeleton":
            parts.append(skeleton(x, top + 4, w * 0.9 / 100, lw))
    parts.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" %s/>'
                 % (f(x0), f(top), f(w), f(h), f(w * 0.05), WOOD, st))
    parts.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>'
                 % (f(x0 + w * 0.72), f(top + lw), f(w * 0.28 - lw), f(h - 2 * lw), shade(WOOD, 0.25)))
    for bx in (0.18, 0.82):
        parts.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s" %s/>'
                     % (f(x0 + w * bx - w * 0.05), f(top), f(w * 0.1), f(h), GOLD,
                        'stroke="%s" stroke-width="%s"' % (INK, f(lw * 0.6))))
    if state == "closed":
        parts.append('<path d="M%s,%s Q%s,%s %s,%s Z" fill="%s" %s/>'
                     % (f(x0), f(top), f(x), f(top - h * 0.55), f(x0 + w), f(top), tint(WOOD, 0.1), st))
        parts.append('<path d="M%s,%s L%s,%s" stroke="%s" stroke-width="%s"/>'
                     % (f(x0 + 4), f(top + h * 0.3), f(x0 + w - 4), f(top + h * 0.3), INK,
                        f(lw * 0.6)))
        parts.append('<rect x="%s" y="%s" width="%s" height="%s" rx="2" fill="%s" %s/>'
                     % (f(x - w * 0.08), f(top + h * 0.18), f(w * 0.16), f(h * 0.3), GOLD,
                        'stroke="%s" stroke-width="%s"' % (INK, f(lw * 0.6))))
        parts.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>'
                     % (f(x), f(top + h * 0.32), f(w * 0.025), INK))
    return "".join(parts)


def skeleton(x, y, k=1.0, lw=3, arms=True):
    """A cartoon skeleton popping up; (x, y) is the base of its neck, k its scale
    (k=1: skull 60 px wide)."""
    bone = "#f6f2e4"
    w = lw / k
    st = 'stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (INK, f(w))
    p = ['<g transform="translate(%s,%s) scale(%s)">' % (f(x), f(y), f(k))]
    if arms:
        for s in (-1, 1):
            d = "M%s,-10 L%s,-40 L%s,-78" % (s * 16, s * 46, s * 54)
            p.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                     'stroke-linejoin="round"/>' % (d, INK, f(10 + 2 * w)))
            p.append('<path d="%s" fill="none" stroke="%s" stroke-width="10" stroke-linecap="round" '
                     'stroke-linejoin="round"/>' % (d, bone))
            for a in range(3):
                ang = math.radians(-90 + s * (a - 1) * 25)
                fx, fy = s * 54 + math.cos(ang) * 14, -78 + math.sin(ang) * 14
                p.append('<path d="M%s,-78 L%s,%s" stroke="%s" stroke-width="%s" '
                         'stroke-linecap="round"/>' % (s * 54, f(fx), f(fy), INK, f(6 + 2 * w)))
                p.append('<path d="M%s,-78 L%s,%s" stroke="%s" stroke-width="6" '
                         'stroke-linecap="round"/>' % (s * 54, f(fx), f(fy), bone))
    # ribs
    p.append('<path d="M-18,-8 Q0,-16 18,-8 L14,10 Q0,4 -14,10 Z" fill="%s" %s/>' % (bone, st))
    p.append('<path d="M-10,-2 L10,-2" stroke="%s" stroke-width="%s"/>' % (INK, f(w * 0.7)))
    # skull
    p.append('<path d="M-30,-50 C-32,-96 32,-96 30,-50 C30,-36 22,-30 16,-28 L16,-16 L-16,-16 '
             'L-16,-28 C-22,-30 -30,-36 -30,-50 Z" fill="%s" %s/>' % (bone, st))
    for s in (-1, 1):
        p.append('<ellipse cx="%s" cy="-54" rx="9" ry="11" fill="%s"/>' % (s * 13, INK))
        p.append('<circle cx="%s" cy="-57" r="2.5" fill="#ff5a6a"/>' % (s * 13 + 2))
    p.append('<path d="M0,-44 L-4,-36 L4,-36 Z" fill="%s"/>' % INK)
    p.append('<path d="M-12,-26 L12,-26 M-6,-30 L-6,-18 M0,-30 L0,-18 M6,-30 L6,-18" '
             'stroke="%s" stroke-width="%s"/>' % (INK, f(w * 0.7)))
    p.append('</g>')
    return "".join(p)


def coins(seed, x0, x1, y_base, height, n=80, r=9):
    """A heap of gold coins, a hill from x0 to x1 rising `height` above y_base."""
    rnd = random.Random(seed)
    cx = (x0 + x1) / 2
    half = (x1 - x0) / 2
    out = ['<path d="M%s,%s Q%s,%s %s,%s Z" fill="%s" stroke="%s" stroke-width="3"/>'
           % (f(x0), f(y_base), f(cx), f(y_base - height * 2), f(x1), f(y_base), "#c99a2a", INK)]
    for _ in range(n):
        t = rnd.uniform(-1, 1)
        x = cx + t * half * 0.92
        top = y_base - height * (1 - t * t)
        y = rnd.uniform(top + r, y_base - 2)
        rr = r * rnd.uniform(0.8, 1.15)
        out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" '
                   'stroke-width="1.5"/>' % (f(x), f(y), f(rr), f(rr * 0.45),
                                             rnd.choice((GOLD, "#f2c94e", "#d9a52e")), shade(GOLD, 0.5)))
    return "".join(out)


def sparkle(x, y, r, colour="#fff6d0", opacity=1.0):
    return ('<path d="M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" '
            'fill="%s" opacity="%s"/>'
            % (f(x), f(y - r), f(x), f(y), f(x + r), f(y), f(x), f(y), f(x), f(y + r),
               f(x), f(y), f(x - r), f(y), f(x), f(y), f(x), f(y - r), colour, f(opacity)))


def speed_lines(cx, cy, r0, r1, n=48, colour="#ffffff", opacity=0.5, seed=1, lw=3):
    rnd = random.Random(seed)
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n + rnd.uniform(-0.04, 0.04)
        a0 = r0 * rnd.uniform(0.9, 1.3)
        out.append('M%s,%s L%s,%s' % (f(cx + math.cos(a) * a0), f(cy + math.sin(a) * a0),
                                      f(cx + math.cos(a) * r1), f(cy + math.sin(a) * r1)))
    return ('<path d="%s" stroke="%s" stroke-width="%s" opacity="%s" stroke-linecap="round"/>'
            % (" ".join(out), colour, f(lw), f(opacity)))


def magic_circle(cx, cy, rx, ry, colour=NEON, opacity=0.9):
    out = ['<g opacity="%s" fill="none" stroke="%s">' % (f(opacity), colour)]
    out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" stroke-width="4"/>' % (f(cx), f(cy), f(rx), f(ry)))
    out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" stroke-width="2"/>'
               % (f(cx), f(cy), f(rx * 0.82), f(ry * 0.82)))
    pts = []
    for i in range(6):
        a = math.pi / 2 + i * 2 * math.pi / 6 * 2
        pts.append("%s,%s" % (f(cx + math.cos(a) * rx * 0.82), f(cy + math.sin(a) * ry * 0.82)))
    out.append('<polygon points="%s" stroke-width="2"/>' % " ".join(pts))
    pts = []
    for i in range(6):
        a = -math.pi / 2 + i * 2 * math.pi / 6 * 2
        pts.append("%s,%s" % (f(cx + math.cos(a) * rx * 0.82), f(cy + math.sin(a) * ry * 0.82)))
    out.append('<polygon points="%s" stroke-width="2"/>' % " ".join(pts))
    out.append('</g>')
    return "".join(out)


def deed(x, y, w, angle=0, lw=2, lang=None):
    """The office's deed: a paper with a red seal, its heading in lang; centred on (x, y)."""
    h = w * 1.3
    lang = lang or Lang("ja")
    face = lang('font-family="%s"' % ROUND_FONT,
                'font-family="%s" font-weight="%d"' % (LATIN_FONT, BOLD))
    return ('<g transform="translate(%s,%s) rotate(%s)">'
            '<rect x="%s" y="%s" width="%s" height="%s" fill="#f7f0dc" stroke="%s" stroke-width="%s"/>'
            '<text x="0" y="%s" %s font-size="%s" text-anchor="middle" fill="%s">%s</text>'
            '<path d="M%s,%s h%s M%s,%s h%s M%s,%s h%s" stroke="#8a8070" stroke-width="%s"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#c8352e" stroke-width="%s"/>'
            '</g>'
            % (f(x), f(y), f(angle), f(-w / 2), f(-h / 2), f(w), f(h), INK, f(lw),
               f(-h / 2 + w * 0.3), face, f(w * 0.22), INK, lang("権利書", "DEED"),
               f(-w * 0.35), f(-h * 0.05), f(w * 0.7), f(-w * 0.35), f(h * 0.08), f(w * 0.7),
               f(-w * 0.35), f(h * 0.21), f(w * 0.45),
               f(lw * 0.6), f(w * 0.26), f(h * 0.32), f(w * 0.1), f(lw * 0.9)))


def round_table(cx, cy, rx, ry, felt="#2f5a3f"):
    """The master's round table: top ellipse centred on (cx, cy)."""
    return ('<path d="M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Z" fill="%s" stroke="%s" stroke-width="3"/>'
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="3"/>'
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="2"/>'
            % (f(cx - rx), f(cy), f(cx - rx), f(cy + ry * 0.7), f(cx), f(cy + ry * 1.9),
               f(cx + rx), f(cy + ry * 0.7), f(cx + rx), f(cy), shade(WOOD, 0.45), INK,
               f(cx), f(cy), f(rx), f(ry), WOOD, INK,
               f(cx), f(cy - 2), f(rx * 0.88), f(ry * 0.82), felt, shade(felt, 0.5)))


def spotlight(pic, cx, top_y, bottom_y, half_top, half_bottom, opacity=0.35, colour="#ffffff"):
    g = pic.gradient("linear", [(0, colour, opacity), (1, colour, opacity * 0.25)])
    e = pic.gradient("radial", [(0, colour, opacity * 0.9), (1, colour, 0)])
    return ('<path d="M%s,%s L%s,%s L%s,%s L%s,%s Z" fill="url(#%s)"/>'
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="url(#%s)"/>'
            % (f(cx - half_top), f(top_y), f(cx + half_top), f(top_y), f(cx + half_bottom),
               f(bottom_y), f(cx - half_bottom), f(bottom_y), g,
               f(cx), f(bottom_y), f(half_bottom * 1.1), f(half_bottom * 0.3), e))
