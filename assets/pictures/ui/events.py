"""The notice card shown before the title.

Usage: events.py [--lang en] author OUT.svg

800 x 544 like every event picture; the window shows x < 731, so everything
is centred on x = 365.
"""

import random
import sys

from svgkit import (INK, GOLD, RED, NEON, BEIGE, SKY_TOP, SKY_LOW, PALACE, STAR, WHITE,
                    GOTHIC, LATIN, mix, shade, tint, g, rect, circle, ellipse, line, text,
                    linear, radial, document, sparkle, die, lettering, Lang, take_lang, MEDIUM,
                    BOLD)

W, H = 800, 544
CX = 365          # the middle of what the window shows


def night_sky(seed, count, top=0, bottom=H):
    rnd = random.Random(seed)
    out = rect(0, 0, W, H, "url(#sky)", sw=0)
    for _ in range(count):
        x, y = rnd.uniform(0, W), rnd.uniform(top, bottom)
        r = rnd.choice((0.8, 1.0, 1.2, 1.6))
        out += circle(round(x, 1), round(y, 1), r, STAR, sw=0, opacity=rnd.choice((0.5, 0.7, 0.9)))
    return out


def sky_defs():
    return [linear("sky", [(0, SKY_TOP, 1), (1, SKY_LOW, 1)])]


# ---------------------------------------------------------------- notice card

def emblem(cx, cy):
    """The studio's mark: two dice leaning on each other inside a gold ring."""
    return g(circle(cx, cy, 40, mix(PALACE, NEON, 0.15), stroke=GOLD, sw=3),
             circle(cx, cy, 34, "none", stroke=shade(GOLD, 0.4), sw=1.5),
             g(die(0, 0, 30, 1, sw=2.5), transform="translate(%g,%g) rotate(-14)" % (cx - 13, cy + 3)),
             g(die(0, 0, 30, 6, fill=RED, pip=WHITE, sw=2.5),
               transform="translate(%g,%g) rotate(12)" % (cx + 14, cy - 2)))


def notice_ja(y0):
    return (
        text(CX, y0 + 146, "PRESENTED BY", 13, fill=shade(GOLD, 0.35), sw=0, family=GOTHIC,
             spacing=5)
        + text(CX, y0 + 186, "霧島兄妹製作委員会", 34, fill=INK, sw=0)
        + text(CX, y0 + 210, "Kirishima Kyoudai Seisaku Iinkai", 13, fill=shade(BEIGE, 0.6),
               sw=0, family=GOTHIC, spacing=1)
        + divider(y0 + 230)
        + text(CX, y0 + 266, "この物語はフィクションです。", 18, fill=INK, sw=0)
        + text(CX, y0 + 292, "登場する人物・団体・場所は、実在のものとは", 15,
               fill=shade(BEIGE, 0.7), sw=0)
        + text(CX, y0 + 312, "一切関係ありません。", 15, fill=shade(BEIGE, 0.7), sw=0)
        + text(CX, y0 + 344, "© 2026 霧島兄妹製作委員会", 14, fill=shade(GOLD, 0.45), sw=0,
               family=GOTHIC))


def notice_en(y0):
    """The same card in English: the committee's name, then the usual fiction notice."""
    room = 440

    def line_(y, s, size, fill, weight=MEDIUM, spacing=None):
        size = lettering.fit(s, room, size, weight, spacing or 0)
        return text(CX, y, s, size, fill=fill, sw=0, family=LATIN, font_weight=weight,
                    spacing=spacing)

    return (
        text(CX, y0 + 146, "PRESENTED BY", 13, fill=shade(GOLD, 0.35), sw=0, family=GOTHIC,
             spacing=5)
        + line_(y0 + 184, "The Kirishima Siblings", 32, INK, BOLD)
        + line_(y0 + 210, "PRODUCTION COMMITTEE", 13, shade(BEIGE, 0.6), spacing=4)
        + divider(y0 + 230)
        + line_(y0 + 266, "This story is a work of fiction.", 18, INK)
        + line_(y0 + 292, "Any resemblance to real persons, organizations", 15,
                shade(BEIGE, 0.7))
        + line_(y0 + 312, "or places is purely coincidental.", 15, shade(BEIGE, 0.7))
        + line_(y0 + 344, "© 2026 The Kirishima Siblings Production Committee", 14,
                shade(GOLD, 0.45)))


def divider(y):
    return (line(CX - 150, y, CX - 14, y, stroke=GOLD, sw=2)
            + line(CX + 14, y, CX + 150, y, stroke=GOLD, sw=2)
            + g(die(0, 0, 12, 5, sw=1.5), transform="translate(%g,%g) rotate(45)" % (CX, y)))


def author(lang):
    defs = sky_defs() + [
        radial("halo", [(0, mix(SKY_LOW, NEON, 0.25), 0.9), (1, SKY_TOP, 0)]),
        linear("card", [(0, tint(BEIGE, 0.25), 1), (1, BEIGE, 1)])]
    x0, y0, cw, ch = CX - 250, 78, 500, 372
    card = (rect(x0 + 8, y0 + 10, cw, ch, INK, sw=0, rx=14, opacity=0.45)
            + rect(x0, y0, cw, ch, "url(#card)", sw=3, rx=14)
            + rect(x0 + 10, y0 + 10, cw - 20, ch - 20, "none", stroke=GOLD, sw=2, rx=8)
            + rect(x0 + 15, y0 + 15, cw - 30, ch - 30, "none", stroke=shade(GOLD, 0.3), sw=1, rx=5))
    # little gold corner flourishes
    for sx, sy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        cx = x0 + cw / 2 + sx * (cw / 2 - 30)
        cy = y0 + ch / 2 + sy * (ch / 2 - 30)
        card += g(sparkle(0, 0, 7, fill=GOLD), transform="translate(%g,%g)" % (cx, cy))
    words = lang(notice_ja, notice_en)(y0)
    body = (night_sky(2026, 70)
            + ellipse(CX, 264, 380, 260, "url(#halo)", sw=0)
            + card + emblem(CX, y0 + 78) + words)
    return defs, [body]


BUILDERS = {"author": author}


def main():
    code, argv = take_lang(sys.argv)
    name, out = argv[1], argv[2]
    defs, children = BUILDERS[name](Lang(code))
    with open(out, "w", encoding="utf-8") as f:
        f.write(document(W, H, defs, *children))


if __name__ == "__main__":
    main()
