"""The title picture: the Dice Palace on its mountain at night, the siblings in front,
the game's name and the prompt to press a key (the title screen draws no text of its
own, so everything the player reads there is in this picture).

Usage: title.py [--lang en] title OUT.svg
"""

import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lib"))

import people  # noqa: E402
from svgkit import (INK, GOLD, RED, NEON, SKY_TOP, SKY_LOW, PALACE, MOON,  # noqa: E402
                    STAR, WHITE, GOTHIC, mix, shade, tint, g, rect, circle, ellipse, path,
                    poly, line, text, linear, radial, document, sparkle, die, words, lettering,
                    Lang, take_lang, EXTRABOLD)

W, H = 800, 544
CX = 365          # the middle of what the window shows


def sky():
    rnd = random.Random(17)
    out = rect(0, 0, W, H, "url(#sky)", sw=0)
    for _ in range(90):
        x, y = rnd.uniform(0, W), rnd.uniform(0, 330)
        out += circle(round(x, 1), round(y, 1), rnd.choice((0.8, 1.1, 1.5)), STAR, sw=0,
                      opacity=rnd.choice((0.45, 0.7, 0.95)))
    for x, y, r in ((70, 60, 6), (262, 210, 4), (700, 250, 5), (500, 40, 4)):
        out += sparkle(x, y, r)
    # the moon, low on the right, with its halo
    out += circle(668, 92, 84, "url(#moonhalo)", sw=0)
    out += circle(668, 92, 34, MOON, sw=0)
    out += circle(656, 83, 6, mix(MOON, SKY_LOW, 0.12), sw=0)
    out += circle(679, 104, 4.5, mix(MOON, SKY_LOW, 0.12), sw=0)
    return out


def mountains():
    far = path("M0,360 L90,300 L170,330 L250,280 L330,300 L365,262 L400,300 L480,280 "
               "L560,320 L650,290 L800,340 L800,544 L0,544 Z", mix(SKY_LOW, INK, 0.35), sw=0)
    near = path("M0,420 Q120,360 230,400 Q300,380 365,372 Q430,380 500,400 Q620,360 800,420 "
                "L800,544 L0,544 Z", mix(SKY_TOP, INK, 0.5), sw=2)
    # a fringe of pines along the near ridge
    rnd = random.Random(5)
    trees = ""
    for k in range(26):
        x = 10 + k * 30 + rnd.uniform(-6, 6)
        base = 420 - 44 * math.exp(-((x - 365) / 250.0) ** 2) + 8 * math.sin(x / 37.0)
        h = rnd.uniform(26, 40)
        trees += poly([(x - h * 0.32, base + 6), (x, base - h), (x + h * 0.32, base + 6)],
                      mix(SKY_TOP, INK, 0.62), sw=0)
    return far + near + trees


def palace():
    """The black tower, lit gold and red from inside, the neon die on its roof."""
    out = ellipse(CX, 330, 150, 160, "url(#towerglow)", sw=0)
    base, top = 420, 252
    floors = 6
    for k in range(floors):
        y1 = top + (base - top) * k / floors
        y2 = top + (base - top) * (k + 1) / floors
        half1 = 44 + 20 * k / floors
        half2 = 44 + 20 * (k + 1) / floors
        out += poly([(CX - half1, y1), (CX + half1, y1), (CX + half2, y2), (CX - half2, y2)],
                    PALACE, sw=2)
        out += rect(CX - half1 - 6, y1 - 3, 2 * half1 + 12, 6, RED, sw=2)
        n = 3 + (k // 2)
        for i in range(n):
            wx = CX - half1 + 14 + i * (2 * half1 - 28) / max(1, n - 1) - 4
            out += rect(round(wx, 1), y1 + 10, 8, y2 - y1 - 18,
                        GOLD if (i + k) % 4 else tint(RED, 0.2), sw=0, rx=2)
    # roof and the neon die
    out += poly([(CX - 50, top - 2), (CX, top - 34), (CX + 50, top - 2)], PALACE, sw=2)
    out += circle(CX, top - 50, 34, "url(#neonglow)", sw=0)
    out += g(die(0, 0, 30, 5, fill=NEON, pip=WHITE, sw=2.5),
             transform="translate(%d,%d) rotate(18)" % (CX, top - 50))
    out += rect(CX - 60, base - 4, 120, 8, RED, sw=2)
    return out


def name(lang):
    out = ellipse(CX, 118, 300, 86, "url(#titleglow)", sw=0)
    out += words(lang, CX, 74, "「霧島兄妹」", "The Kirishima Siblings", 42, room=440, en_size=36,
                 weight=EXTRABOLD, fill=WHITE, sw=7)
    # the big name: a red shadow under gold
    big = lang("ダイスパレス編", "DICE PALACE")
    size = lettering.fit(big, 470, 68, EXTRABOLD) if lang.en else 68
    out += words(lang, CX + 4, 160, big, big, 68, en_size=size, weight=EXTRABOLD, fill=RED, sw=9,
                 stroke=INK)
    out += words(lang, CX, 155, big, big, 68, en_size=size, weight=EXTRABOLD,
                 fill="url(#goldtext)", sw=0)
    out += line(CX - 230, 178, CX - 16, 178, stroke=GOLD, sw=2.5)
    out += line(CX + 16, 178, CX + 230, 178, stroke=GOLD, sw=2.5)
    out += sparkle(CX, 178, 10, fill=GOLD)
    return out


def prompt(lang):
    y = 500
    out = rect(CX - 170, y - 30, 340, 46, mix(PALACE, INK, 0.3), stroke=GOLD, sw=2, rx=22,
               opacity=0.92)
    out += words(lang, CX, y + 2, "キーを押してください", "Press any key", 22, room=260, en_size=24,
                 fill=WHITE, sw=4)
    if not lang.en:
        # the English line over the Japanese one; an English title needs it only once
        out += text(CX, y - 40, "PRESS ANY KEY", 14, fill=tint(GOLD, 0.2), sw=3, family=GOTHIC,
                    spacing=4)
    out += poly([(CX - 150, y - 14), (CX - 140, y - 8), (CX - 150, y - 2)], GOLD, sw=0)
    out += poly([(CX + 150, y - 14), (CX + 140, y - 8), (CX + 150, y - 2)], GOLD, sw=0)
    return out


def siblings():
    """Brother on the left, sister on the right, both facing the tower."""
    return (people.brother(138, 330, scale=0.95, expr="grin", pose="point", crop="half")
            + people.sister(602, 320, scale=0.95, expr="smile", pose="open", crop="half",
                            flip=True))


def build(lang):
    defs = [linear("sky", [(0, SKY_TOP, 1), (0.7, SKY_LOW, 1), (1, mix(SKY_LOW, NEON, 0.25), 1)]),
            radial("moonhalo", [(0, MOON, 0.45), (1, MOON, 0)]),
            radial("towerglow", [(0, GOLD, 0.45), (0.5, RED, 0.18), (1, RED, 0)]),
            radial("neonglow", [(0, NEON, 0.8), (1, NEON, 0)]),
            radial("titleglow", [(0, SKY_TOP, 0.75), (1, SKY_TOP, 0)]),
            linear("goldtext", [(0, tint(GOLD, 0.55), 1), (0.55, GOLD, 1), (1, shade(GOLD, 0.15), 1)])]
    body = sky() + mountains() + palace() + siblings() + name(lang) + prompt(lang)
    return defs, [body]


def main():
    code, argv = take_lang(sys.argv)
    out = argv[2]
    defs, children = build(Lang(code))
    with open(out, "w", encoding="utf-8") as f:
        f.write(document(W, H, defs, *children))


if __name__ == "__main__":
    main()
