"""The siblings' shabby office in town, at evening, and the uncle's arrival."""

import random

from common import (BEIGE, FONT_JP, FONT_EN, GOLD, GREEN, INK, MOON, RED, SKY_TOP, W, H,
                    WHITE, WOOD, BOLD, EXTRABOLD, figure, lettering, mix, people_module, shade,
                    tint, tower)

WALL = "#e9dcc0"
WALL_SH = mix(WALL, "#8a6a70", 0.35)
FLOOR = mix(WOOD, "#4a3a4a", 0.25)
STEEL = "#8c9a8a"


def _window(svg, x, y, w, h):
    """A window on the dusk: the town's roofs and, far off, the mountain with the tower."""
    svg.rect(x - 10, y - 10, w + 20, h + 20, WOOD, sw=3)
    svg.rect(x, y, w, h, svg.linear([(0, SKY_TOP), (0.5, "#5b3c7c"), (1, "#d9846c")]), sw=2)
    inner = "M%d %d h %d v %d h %d z" % (x, y, w, h, -w)
    cid = svg.clip('<path d="%s"/>' % inner)
    svg.open(clip_path=cid)
    svg.circle(x + w * 0.8, y + h * 0.2, 9, MOON, sw=1.5)
    svg.poly([(x - 5, y + h * 0.75), (x + w * 0.35, y + h * 0.5), (x + w * 0.6, y + h * 0.62),
              (x + w + 5, y + h * 0.7), (x + w + 5, y + h + 5), (x - 5, y + h + 5)], "#3a2f62", sw=1.5)
    tower(svg, x + w * 0.36, y + h * 0.52, 10, 28, lit=0.8, scale=0.12, seed=3)
    rng = random.Random(5)
    xx = x - 5
    while xx < x + w:
        bw = rng.randint(14, 30)
        bh = rng.randint(12, 36)
        svg.rect(xx, y + h - bh, bw, bh + 5, "#2a2450", sw=1.5)
        if rng.random() < 0.6:
            svg.rect(xx + 4, y + h - bh + 5, 4, 5, GOLD, sw=0)
        xx += bw
    svg.close()
    svg.rect(x + w / 2 - 3, y, 6, h, WOOD, sw=2)
    svg.rect(x, y + h / 2 - 3, w, 6, WOOD, sw=2)
    # faded curtains, one drooping off its rail
    svg.rect(x - 24, y - 24, w + 48, 8, shade(WOOD, 0.3), sw=2)
    svg.path("M%d %d q 14 %d -4 %d l 30 0 q -10 %d 10 %d z" % (x - 22, y - 18, h * 0.5, h + 30, -h * 0.6, -h - 30),
             mix(GREEN, WALL, 0.35), sw=2.5)
    svg.path("M%d %d q -14 %d 4 %d l -34 0 q 8 %d -6 %d z" % (x + w + 22, y - 18, h * 0.45, h + 30, -h * 0.5,
                                                             -h - 30),
             mix(GREEN, WALL, 0.35), sw=2.5)


def _sign(svg, cx, y):
    svg.line([(cx - 70, y - 40), (cx, y - 58), (cx + 70, y - 40)], stroke=INK, sw=2)
    svg.circle(cx, y - 58, 3, shade(GOLD, 0.3), sw=1.5)
    svg.rect(cx - 118, y - 40, 236, 52, mix(WOOD, BEIGE, 0.2), sw=3, rx=4)
    svg.rect(cx - 110, y - 34, 220, 40, "none", stroke=shade(WOOD, 0.3), sw=1.5, rx=3)
    if svg.lang.en:
        svg.text(cx, y - 12, "KIRISHIMA", lettering.fit("KIRISHIMA", 200, 21, EXTRABOLD, 4), fill=INK,
                 font=FONT_EN, weight=EXTRABOLD, spacing=4, sw=0)
        svg.text(cx, y + 3, "DETECTIVE AGENCY", lettering.fit("DETECTIVE AGENCY", 200, 11, BOLD, 3),
                 fill=INK, font=FONT_EN, weight=BOLD, spacing=3, sw=0)
    else:
        svg.text(cx, y - 4, "霧島探偵事務所", 28, fill=INK, font=FONT_JP, sw=0)


def _calendar(svg, x, y):
    svg.rect(x, y, 66, 84, "#fbf6ea", sw=2)
    svg.rect(x, y, 66, 18, RED, sw=2)
    svg.words(x + 33, y + 14, "十月", "OCTOBER", 12, room=58, en_size=11, fill=WHITE, sw=0)
    for r in range(4):
        for c in range(5):
            svg.rect(x + 6 + c * 11.5, y + 26 + r * 13, 8, 7, "#bdb4a4", sw=0)
    svg.circle(x + 44, y + 59, 9, "none", stroke=RED, sw=2.5)
    svg.words(x + 33, y + 80, "家賃！", "RENT!", 10, room=58, fill=RED, sw=0)


def _clock(svg, x, y):
    svg.circle(x, y, 24, WOOD, sw=3)
    svg.circle(x, y, 18, "#fbf6ea", sw=2)
    svg.line([(x, y), (x, y - 13)], sw=2.5)
    svg.line([(x, y), (x + 10, y + 3)], sw=2.5)


def _sofa(svg, x, y, w):
    c = mix(GREEN, "#6a6a5a", 0.2)
    svg.rect(x, y, w, 70, c, sw=3, rx=14)
    svg.rect(x + 14, y + 50, w - 28, 50, shade(c, 0.15), sw=3, rx=8)
    svg.rect(x - 14, y + 30, 34, 80, c, sw=3, rx=12)
    svg.rect(x + w - 20, y + 30, 34, 80, c, sw=3, rx=12)
    svg.line([(x + w / 2, y + 52), (x + w / 2, y + 98)], stroke=shade(c, 0.4), sw=2)
    # a patch sewn on by someone in a hurry
    svg.rect(x + w * 0.62, y + 60, 30, 22, "#b68a4a", sw=2, transform="rotate(-8 %d %d)" % (x + w * 0.62, y + 60))
    svg.rect(x + 10, y + 100, 10, 16, shade(WOOD, 0.4), sw=2)
    svg.rect(x + w - 20, y + 100, 10, 16, shade(WOOD, 0.4), sw=2)
    # a magazine left on the seat
    svg.poly([(x + 40, y + 58), (x + 90, y + 52), (x + 96, y + 64), (x + 44, y + 70)], "#fbf6ea", sw=2)


def _desk(svg, x, y, w, with_papers=True):
    top = mix(WOOD, "#6a4a3a", 0.1)
    svg.rect(x - 8, y, w + 16, 18, top, sw=3)
    svg.rect(x, y + 18, w, 110, shade(top, 0.2), sw=3)
    for k in range(3):
        svg.rect(x + w - 90, y + 26 + k * 32, 78, 26, shade(top, 0.1), sw=2)
        svg.rect(x + w - 58, y + 36 + k * 32, 14, 5, GOLD, sw=1)
    if with_papers:
        rng = random.Random(8)
        for k in range(9):
            px = x + 30 + rng.randint(-6, 8)
            svg.rect(px, y - 6 - k * 5, 70, 8, "#fbf6ea", sw=1.5, transform="rotate(%d %d %d)" % (
                rng.randint(-5, 5), px + 35, y - k * 5))
        svg.rect(x + 30, y - 58, 70, 16, "#fbf6ea", sw=1.5)
        svg.words(x + 65, y - 45, "請求書", "BILLS", 12, room=56, fill=RED, sw=0)
        svg.circle(x + 96, y - 60, 7, "none", stroke=RED, sw=2)
        # the black telephone
        svg.path("M%d %d q 4 -22 30 -22 q 26 0 30 22 z" % (x + 130, y), INK, sw=2)
        svg.path("M%d %d q 30 -12 60 0 l -6 -10 q -24 -8 -48 0 z" % (x + 130, y - 26), "#2a2633", sw=2)
        svg.circle(x + 160, y - 10, 7, "#5a5666", sw=1.5)
        # a chipped mug
        svg.rect(x + 206, y - 24, 20, 24, "#e6e0d0", sw=2, rx=3)
        svg.path("M%d %d q 10 0 10 8 q 0 8 -10 8" % (x + 226, y - 20), "none", stroke=INK, sw=2)


def _lamp(svg, x, y):
    svg.circle(x, y - 50, 110, svg.radial([(0, GOLD, 0.45), (1, GOLD, 0)]), sw=0)
    svg.ellipse(x, y, 20, 6, shade(GREEN, 0.3), sw=2)
    svg.line([(x, y), (x - 14, y - 40), (x + 6, y - 62)], stroke=INK, sw=6)
    svg.line([(x, y), (x - 14, y - 40), (x + 6, y - 62)], stroke=shade(GREEN, 0.2), sw=3)
    svg.path("M%d %d l 34 10 l -10 26 z" % (x - 8, y - 76), GREEN, sw=2)
    svg.poly([(x + 16, y - 44), (x + 50, y), (x - 4, y)], GOLD, sw=0, opacity=0.35)


def _cabinet(svg, x, y, w, h):
    svg.rect(x, y, w, h, STEEL, sw=3)
    for k in range(4):
        dy = y + 8 + k * (h - 16) / 4
        svg.rect(x + 8, dy, w - 16, (h - 16) / 4 - 6, shade(STEEL, 0.08), sw=2)
        svg.rect(x + w / 2 - 14, dy + 10, 28, 6, "#d6d8cc", sw=1.5)
    # a withered pot plant on top
    svg.rect(x + 20, y - 30, 30, 30, "#a0522d", sw=2)
    svg.path("M%d %d q -16 -20 -28 -14 M%d %d q 4 -26 16 -34 M%d %d q 14 -10 24 0" % (
        x + 35, y - 30, x + 35, y - 30, x + 35, y - 30), "none", stroke="#7a6a3a", sw=3)


def _floor(svg, y):
    svg.rect(0, y, W, H - y + 4, FLOOR, sw=3)
    for k, yy in enumerate(range(y + 24, H, 26)):
        svg.line([(0, yy), (W, yy)], stroke=shade(FLOOR, 0.25), sw=1.5)
        off = 60 if k % 2 else 0
        for xx in range(off, W, 120):
            svg.line([(xx, yy - 26), (xx, yy)], stroke=shade(FLOOR, 0.25), sw=1.5)


def _back_wall(svg, y_floor):
    svg.rect(0, 0, W, y_floor, svg.linear([(0, mix(WALL, "#b89a78", 0.3)), (1, WALL)]), sw=0)
    # wainscot
    svg.rect(0, y_floor - 90, W, 90, mix(WOOD, WALL, 0.35), sw=3)
    svg.line([(0, y_floor - 82), (W, y_floor - 82)], stroke=shade(WOOD, 0.2), sw=2)
    # a water stain and a crack in the old plaster
    svg.path("M600 0 q -10 30 6 50 q 14 20 -4 40 q 30 -10 30 -50 q 0 -30 -6 -40 z", WALL_SH, sw=0, opacity=0.45)
    svg.line([(240, 0), (250, 30), (238, 54), (252, 80)], stroke=shade(WALL, 0.35), sw=1.5)
    # peeling corner of wallpaper
    svg.poly([(W, 150), (W - 40, 160), (W - 20, 200), (W, 190)], tint(WALL, 0.3), sw=2)


def _bulb(svg, x, y):
    svg.circle(x, y, 150, svg.radial([(0, "#fff3b0", 0.4), (1, "#fff3b0", 0)]), sw=0)
    svg.line([(x, -4), (x, y - 14)], stroke=INK, sw=2)
    svg.rect(x - 6, y - 16, 12, 8, "#6a6a6a", sw=1.5)
    svg.circle(x, y, 10, "#fff6d0", sw=2)


def _evening_light(svg):
    # warm lamp light at the centre, the corners falling off into the evening
    svg.rect(0, 0, W, H, svg.radial([(0.5, "#2a1a3a", 0), (1, "#2a1a3a", 0.45)], cx=0.5, cy=0.4, r=0.75), sw=0)


def office_room(svg, cast=True):
    _back_wall(svg, 420)
    _window(svg, 50, 80, 150, 170)
    _sign(svg, 380, 110)
    _calendar(svg, 530, 150)
    _clock(svg, 650, 86)
    _bulb(svg, 560, 60)
    _cabinet(svg, 672, 240, 110, 190)
    _floor(svg, 420)
    # a rag rug in front of the sofa
    svg.ellipse(190, 480, 170, 34, mix(RED, BEIGE, 0.45), sw=3)
    svg.ellipse(190, 480, 130, 24, "none", stroke=mix(RED, BEIGE, 0.2), sw=2)
    if cast:
        # the sister behind the desk with the bills, the brother sprawled by the sofa
        figure(svg, "sister", 540, 214, scale=0.52, expr="angry", pose="point", crop="half", flip=True)
    _desk(svg, 420, 316, 240)
    _lamp(svg, 632, 316)
    _sofa(svg, 24, 326, 280)
    if cast:
        figure(svg, "brother", 250, 196, scale=0.56, expr="smile", pose="hold")
        _lottery_tickets(svg, 250, 196, 0.56)


def _lottery_tickets(svg, x, y, scale):
    """A fan of shopping-street lottery tickets in the brother's hands."""
    hx, hy = people_module().hand("brother", x, y, scale=scale, pose="hold", side=1)
    for k in range(5):
        svg.rect(hx - 4 + k * 5, hy - 34, 16, 28, "#f7e7a0" if k % 2 else "#f4c8c8", sw=1.5,
                 transform="rotate(%d %.1f %.1f)" % (-24 + k * 12, hx + 4, hy - 4))
    if svg.lang.en:
        svg.text(hx + 50, hy - 38, "lottery", 12, fill=RED, font=FONT_EN, weight=BOLD, stroke=WHITE, sw=3)
        svg.text(hx + 50, hy - 25, "tickets", 12, fill=RED, font=FONT_EN, weight=BOLD, stroke=WHITE, sw=3)
    else:
        svg.text(hx + 46, hy - 30, "福引き券", 12, fill=RED, font=FONT_JP, stroke=WHITE, sw=3)


def opening1(svg):
    """The office at evening: the siblings, a pile of bills, no customers."""
    office_room(svg)
    _evening_light(svg)


def _impact(svg, cx, cy, r0, r1, n, seed, color=WHITE):
    rng = random.Random(seed)
    import math
    for k in range(n):
        a = 2 * math.pi * k / n + rng.uniform(-0.05, 0.05)
        rr0 = r0 * rng.uniform(0.9, 1.2)
        ca, sa = math.cos(a), math.sin(a)
        w = rng.uniform(0.02, 0.05)
        svg.poly([(cx + ca * rr0, cy + sa * rr0),
                  (cx + math.cos(a + w) * r1, cy + math.sin(a + w) * r1),
                  (cx + math.cos(a - w) * r1, cy + math.sin(a - w) * r1)], color, sw=0, opacity=0.8)


def opening2(svg):
    """The door bangs open: a round shadow in the corridor's light, the siblings start."""
    _back_wall(svg, 430)
    _floor(svg, 430)
    # the corridor beyond the doorway: a bare bulb and a frightened round shadow
    svg.rect(150, 90, 190, 340, "#3a3050", sw=3)
    svg.rect(150, 90, 190, 340, svg.radial([(0, "#fff3b0", 0.7), (1, "#fff3b0", 0)], cx=0.5, cy=0.15, r=0.7),
             sw=0)
    svg.circle(245, 110, 8, "#fff6d0", sw=1.5)
    people = people_module()
    # the visitor is only a dark shape against the light for now
    fid = svg.uid("sil")
    svg.defs.append('<filter id="%s"><feColorMatrix type="matrix" values="0 0 0 0 0.10 0 0 0 0 0.08 '
                    '0 0 0 0 0.16 0 0 0 1 0"/></filter>' % fid)
    svg.open(filter="url(#%s)" % fid)
    svg.raw(people.figure("uncle", 250, 190, scale=0.5, expr="shocked", pose="hold"))
    svg.close()
    # the shadow thrown across the floor
    svg.poly([(190, 430), (300, 430), (420, 544), (120, 544)], "#2a1a3a", sw=0, opacity=0.35)
    # door frame and the door flung wide, still shaking
    svg.rect(138, 80, 214, 352, "none", stroke=INK, sw=3)
    svg.rect(140, 80, 12, 352, WOOD, sw=2)
    svg.rect(338, 80, 12, 352, WOOD, sw=2)
    svg.rect(140, 76, 210, 14, WOOD, sw=2)
    door = mix(WOOD, BEIGE, 0.15)
    svg.poly([(152, 90), (60, 60), (60, 470), (152, 430)], door, sw=3)
    svg.poly([(140, 106), (74, 86), (74, 250), (140, 256)], "#cfd6dc", sw=2)
    if svg.lang.en:
        # the word on the glass, read from the wrong side
        svg.text(107, 190, "OFFICE", lettering.fit("OFFICE", 54, 14, BOLD, 1), fill=shade(WOOD, 0.2),
                 font=FONT_EN, weight=BOLD, spacing=1, sw=0,
                 transform="rotate(12 107 190) translate(214 0) scale(-1 1)")
    else:
        svg.text(107, 190, "所務事", 14, fill=shade(WOOD, 0.2), font=FONT_JP, sw=0,
                 transform="rotate(12 107 190)")
    svg.circle(134, 300, 6, GOLD, sw=2)
    for k in range(4):
        svg.path("M%d %d q -14 %d 0 %d" % (44 - k * 10, 120 + k * 50, 20, 40), "none", stroke=INK, sw=2.5)
    # the coat rack knocked over by the door
    svg.line([(386, 430), (430, 250)], stroke=INK, sw=8)
    svg.line([(386, 430), (430, 250)], stroke=WOOD, sw=5)
    svg.line([(420, 290), (450, 270)], stroke=INK, sw=3)
    svg.path("M420 290 q 30 10 26 50 l -30 4 z", RED, sw=2)
    _impact(svg, 245, 260, 150, 900, 48, 3, color=WHITE)
    # the siblings, startled, turning to the door
    figure(svg, "brother", 520, 200, scale=0.6, expr="shocked", pose="stand", flip=True)
    figure(svg, "sister", 650, 222, scale=0.56, expr="shocked", pose="hold", flip=True)
    svg.words(250, 60, "バタンッ！", "BANG!", 54, en_size=60, weight=EXTRABOLD, fill=WHITE, stroke=INK,
              sw=8, font=FONT_JP)
    _evening_light(svg)


def opening3(svg):
    """The uncle, shaking, tells the siblings what he has done."""
    svg.open(transform="translate(-150 -40) scale(1.3)")
    _back_wall(svg, 420)
    _window(svg, 50, 80, 150, 170)
    _sign(svg, 380, 110)
    _calendar(svg, 530, 150)
    _bulb(svg, 560, 60)
    _floor(svg, 420)
    svg.close()
    figure(svg, "brother", 140, 210, scale=0.66, expr="worried", pose="stand")
    figure(svg, "sister", 620, 218, scale=0.64, expr="angry", pose="hip", flip=True)
    figure(svg, "uncle", 380, 190, scale=0.95, expr="worried", pose="hold", crop="half")
    # sweat drops flying off the uncle
    for (x, y, r) in ((300, 130, 8), (460, 120, 9), (480, 160, 6)):
        svg.path("M%d %d q %d %d 0 %d q %d %d 0 %d z" % (x, y - r * 2, r, r * 2, r * 3, -r, -r, -r * 3),
                 "#9fd0f0", sw=2)
    _desk(svg, 240, 440, 290, with_papers=False)
    _evening_light(svg)


# The scenes with words in them: each has an English edition.
LETTERED = ("opening1", "opening2", "opening3")

SCENES = {
    "opening1": opening1,
    "opening2": opening2,
    "opening3": opening3,
}
