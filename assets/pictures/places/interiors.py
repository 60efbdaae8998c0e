"""The palace inside: the entrance hall and its floors, each with its own game."""

import math
import random

from common import (EXTRABOLD, FELT, FONT_JP, FONT_JP2, GOLD, INK, NEON, PAL_BLACK, RED, W, H, WHITE, WOOD,
                    card, chandelier, chips, dice_face, die_3d, figure, light_cone, mix, persp_floor,
                    shade, tint, vignette, wall_sconce)

WALL_RED = mix(RED, PAL_BLACK, 0.45)
DEEP = mix(PAL_BLACK, RED, 0.12)
MARBLE = "#2c4a44"


def gold_trim(svg, x, y, w, h=8):
    svg.rect(x, y, w, h, GOLD, sw=2)
    svg.rect(x, y + h * 0.6, w, h * 0.4, shade(GOLD, 0.25), sw=0)


def damask(svg, x0, y0, x1, y1, base, step=46, seed=0):
    """Wallpaper: a quiet lattice of small diamonds, one tone above the base."""
    svg.rect(x0, y0, x1 - x0, y1 - y0, base, sw=0)
    c = mix(base, GOLD, 0.12)
    for j, y in enumerate(range(int(y0) + step // 2, int(y1), step)):
        for x in range(int(x0) + (step // 2 if j % 2 else 0), int(x1), step):
            svg.poly([(x, y - 9), (x + 6, y), (x, y + 9), (x - 6, y)], c, sw=0)


def pillar(svg, x, y0, y1, w=34, col=GOLD):
    svg.rect(x - w / 2, y0, w, y1 - y0, col, sw=3)
    svg.rect(x + w * 0.15, y0, w * 0.35, y1 - y0, shade(col, 0.22), sw=0)
    for k in range(3):
        svg.line([(x - w * 0.3 + k * w * 0.3, y0 + 10), (x - w * 0.3 + k * w * 0.3, y1 - 10)],
                 stroke=shade(col, 0.35), sw=1.5)
    svg.rect(x - w / 2 - 7, y0 - 12, w + 14, 14, shade(col, 0.1), sw=2.5)
    svg.rect(x - w / 2 - 7, y1 - 2, w + 14, 14, shade(col, 0.1), sw=2.5)


def arch_door(svg, x, y, w, h, fill, glow=None):
    d = "M%.1f %.1f v %.1f a %.1f %.1f 0 0 1 %.1f 0 v %.1f z" % (x, y + h, -(h - w / 2), w / 2, w / 2, w, h - w / 2)
    svg.path(d, fill, sw=3)
    if glow:
        svg.path(d, svg.linear([(0, glow, 0.8), (1, glow, 0.1)]), sw=0)


# -- the entrance hall --------------------------------------------------------

def palacein1(svg):
    """The entrance hall: twin stairs to a balcony, a chandelier, a golden die on a plinth."""
    cx = 365
    damask(svg, 0, 0, W, 340, WALL_RED, seed=1)
    # the balcony and the arches below it
    for k, x in enumerate((165, 285, 445, 565)):
        arch_door(svg, x - 40, 190, 80, 150, mix(PAL_BLACK, GOLD, 0.12), glow=GOLD if k in (1, 2) else None)
    svg.rect(-10, 140, 820, 40, DEEP, sw=3)
    gold_trim(svg, -10, 136, 820, 10)
    for x in range(0, 820, 22):
        svg.rect(x, 112, 6, 26, GOLD, sw=1.5)
    svg.rect(-10, 104, 820, 10, GOLD, sw=2)
    # the big golden dice emblem over the balcony
    svg.circle(cx, 58, 70, svg.radial([(0, GOLD, 0.5), (1, GOLD, 0)]), sw=0)
    dice_face(svg, cx - 32, 26, 64, 5, fill=GOLD, pip=RED, sw=3, rot=8)
    # the floor, black and red checks
    svg.rect(0, 330, W, 220, DEEP, sw=0)
    persp_floor(svg, cx, 120, 340, 560, -700, 1430, 16, 7, (mix(PAL_BLACK, WHITE, 0.06), shade(RED, 0.25)))
    gold_trim(svg, -10, 332, 820, 8)
    # a red carpet to the plinth
    svg.poly([(cx - 40, 340), (cx + 40, 340), (cx + 130, 548), (cx - 130, 548)], RED, sw=3)
    svg.poly([(cx - 30, 340), (cx + 30, 340), (cx + 100, 548), (cx - 100, 548)], "none", stroke=GOLD, sw=2)
    # twin flights of stairs rising from the front corners to the balcony
    for side in (-1, 1):
        def X(x):
            return cx + side * x
        n = 14
        for k in range(n):
            t0, t1 = k / n, (k + 1) / n
            y0 = 560 - 380 * t0
            y1 = 560 - 380 * t1
            xin0, xin1 = 250 + 10 * t0, 250 + 10 * t1
            xout0, xout1 = 420 - 80 * t0, 420 - 80 * t1
            svg.poly([(X(xin0), y0), (X(xout0), y0), (X(xout1), y1), (X(xin1), y1)], RED, sw=1.5)
            # riser in shadow, tread edge in light
            svg.poly([(X(xin1), y1 + (y0 - y1) * 0.45), (X(xout1), y1 + (y0 - y1) * 0.45), (X(xout1), y1),
                      (X(xin1), y1)], shade(RED, 0.35), sw=0)
            svg.line([(X(xin1), y1), (X(xout1), y1)], stroke=tint(RED, 0.25), sw=2)
        svg.line([(X(250), 560), (X(260), 180)], stroke=INK, sw=3)
        # the banister on the inner edge, with balusters
        svg.line([(X(246), 500), (X(256), 130)], stroke=INK, sw=10)
        svg.line([(X(246), 500), (X(256), 130)], stroke=GOLD, sw=6)
        for k in range(12):
            t = (k + 0.5) / 12
            y = 560 - 380 * t
            svg.line([(X(250 + 10 * t), y), (X(247 + 10 * t), y - 52)], stroke=GOLD, sw=3)
        svg.circle(X(246), 500, 10, GOLD, sw=2.5)
    # the plinth with the golden die
    svg.rect(cx - 56, 300, 112, 70, mix(PAL_BLACK, WHITE, 0.12), sw=3)
    svg.rect(cx - 66, 290, 132, 14, GOLD, sw=2.5)
    svg.rect(cx - 66, 366, 132, 14, GOLD, sw=2.5)
    svg.circle(cx, 240, 80, svg.radial([(0, GOLD, 0.55), (1, GOLD, 0)]), sw=0)
    die_3d(svg, cx, 212, 46, top=tint(GOLD, 0.25), pips=(1, 5, 3), sw=3, pip=RED)
    chandelier(svg, cx - 200, 70, s=0.7)
    chandelier(svg, cx + 200, 70, s=0.7)
    # masked dealers bowing in the guests at the stairs' feet
    figure(svg, "dealer", cx - 140, 250, scale=0.26, expr="smile", pose="open")
    figure(svg, "dealer", cx + 140, 250, scale=0.26, expr="smile", pose="open", flip=True)
    vignette(svg, 0.5)


# -- the way down after the forfeit -----------------------------------------

def palacefl4(svg):
    """Looking down a long grand staircase with a red carpet, deep into the tower."""
    # eye level is high: the ceiling slopes down with the flight, the landing lies far below
    vx, vy = 365, 110
    door_l, door_r, door_t, door_b = 318, 412, 226, 318
    svg.rect(0, 0, W, H, PAL_BLACK, sw=0)
    # ceiling sloping down to the doorway at the bottom of the flight
    svg.poly([(-10, -10), (810, -10), (door_r + 20, door_t - 14), (door_l - 20, door_t - 14)],
             shade(WALL_RED, 0.55), sw=2)
    for k in range(1, 6):
        t = k / 6
        y = -10 + (door_t - 14 + 10) * t ** 0.8
        xl = -10 + (door_l - 20 + 10) * t ** 0.8
        xr = 810 - (810 - door_r - 20) * t ** 0.8
        svg.line([(xl, y), (xr, y)], stroke=shade(GOLD, 0.4), sw=2)
    # side walls
    for side in (-1, 1):
        near = -10 if side < 0 else 810
        dl = door_l - 20 if side < 0 else door_r + 20
        svg.poly([(near, -10), (dl, door_t - 14), (dl, door_b + 4), (near, 560)], WALL_RED, sw=3)
        svg.line([(near, 320), (dl, door_b - 30)], stroke=GOLD, sw=3)
        svg.line([(near, 40), (dl, door_t + 6)], stroke=GOLD, sw=3)
        for t in (0.12, 0.42, 0.7):
            x = near + (dl - near) * t
            ytop = 40 + (door_t + 6 - 40) * t
            ybot = 320 + (door_b - 30 - 320) * t
            wall_sconce(svg, x, ytop + (ybot - ytop) * 0.45, s=1.0 - 0.7 * t)
        # a portrait of a die in a gold frame, near the top
        t = 0.26
        x = near + (dl - near) * t
        ytop = 40 + (door_t + 6 - 40) * t
        fw = 58
        fx = x - fw / 2
        svg.rect(fx, ytop + 30, fw, fw * 1.25, GOLD, sw=2)
        svg.rect(fx + 6, ytop + 36, fw - 12, fw * 1.25 - 12, shade(NEON, 0.6), sw=1.5)
        dice_face(svg, fx + fw * 0.28, ytop + 30 + fw * 0.4, fw * 0.44, 5 if side < 0 else 2,
                  fill=SILVER_ON_BLACK, sw=1.5, rot=10 * side)
    # the doorway at the bottom, gold light coming up from the floors below
    svg.rect(door_l, door_t, door_r - door_l, door_b - door_t,
             svg.linear([(0, shade(GOLD, 0.2)), (1, tint(GOLD, 0.4))]), sw=3)
    svg.rect(door_l - 8, door_t - 8, door_r - door_l + 16, 10, GOLD, sw=2)
    # treads seen from above, falling away: wide and near at the bottom of the picture
    n = 16
    edges = []
    for k in range(n + 1):
        t = k / n
        y = 560 - (560 - door_b) * (1 - (1 - t) ** 1.7)
        half = 500 - (500 - (door_r - door_l) / 2 - 10) * (1 - (1 - t) ** 1.7)
        edges.append((y, half))
    for k in range(n):
        (y0, h0), (y1, h1) = edges[k], edges[k + 1]
        svg.poly([(vx - h0, y0), (vx + h0, y0), (vx + h1, y1), (vx - h1, y1)], "#5a4a5e", sw=1.5)
        svg.poly([(vx - h0 * 0.42, y0), (vx + h0 * 0.42, y0), (vx + h1 * 0.42, y1), (vx - h1 * 0.42, y1)], RED,
                 sw=1.5)
        # the thin riser under each nosing, barely seen from above
        svg.rect(vx - h1, y1, h1 * 2, max(1.5, (y0 - y1) * 0.12), INK, sw=0)
        svg.line([(vx - h0 * 0.42, y0), (vx + h0 * 0.42, y0)], stroke=GOLD, sw=1 + 2.5 * (1 - k / n))
    # banisters following the flight down
    for side in (-1, 1):
        pts_ = [(vx + side * (h + 4), y - 70 * (1 - k / n) - 12) for k, (y, h) in enumerate(edges)]
        svg.line(pts_, stroke=INK, sw=12)
        svg.line(pts_, stroke=GOLD, sw=7)
        for k in range(0, n, 2):
            y, h = edges[k]
            svg.line([(vx + side * (h + 4), y), (vx + side * (h + 4), y - 70 * (1 - k / n) - 12)], stroke=GOLD,
                     sw=1 + 3 * (1 - k / n))
    vignette(svg, 0.6)


SILVER_ON_BLACK = "#d7d9e4"


def roulette_wheel(svg, cx, cy, rx, ry, spin=0.0):
    """A roulette wheel seen at an angle: bowl, pockets, cone and turret."""
    svg.ellipse(cx, cy + ry * 0.18, rx * 1.08, ry * 1.1, shade(WOOD, 0.3), sw=3)
    svg.ellipse(cx, cy, rx * 1.08, ry * 1.08, WOOD, sw=3)
    svg.ellipse(cx, cy, rx * 0.96, ry * 0.96, shade(WOOD, 0.45), sw=2)
    n = 37
    for k in range(n):
        a0 = spin + 2 * math.pi * k / n
        a1 = spin + 2 * math.pi * (k + 1) / n
        col = FELT if k == 0 else (RED if k % 2 else INK)
        r0, r1 = 0.62, 0.9
        quad = [(cx + math.cos(a0) * rx * r1, cy + math.sin(a0) * ry * r1),
                (cx + math.cos(a1) * rx * r1, cy + math.sin(a1) * ry * r1),
                (cx + math.cos(a1) * rx * r0, cy + math.sin(a1) * ry * r0),
                (cx + math.cos(a0) * rx * r0, cy + math.sin(a0) * ry * r0)]
        svg.poly(quad, col, stroke=GOLD, sw=1)
    svg.ellipse(cx, cy, rx * 0.62, ry * 0.62, "none", stroke=GOLD, sw=2)
    svg.ellipse(cx, cy, rx * 0.58, ry * 0.58, shade(WOOD, 0.15), sw=2)
    svg.ellipse(cx, cy, rx * 0.3, ry * 0.3, GOLD, sw=2)
    for k in range(4):
        a = spin * 2 + k * math.pi / 2
        svg.line([(cx, cy - ry * 0.2), (cx + math.cos(a) * rx * 0.45, cy + math.sin(a) * ry * 0.45 - ry * 0.1)],
                 stroke=INK, sw=5)
        svg.line([(cx, cy - ry * 0.2), (cx + math.cos(a) * rx * 0.45, cy + math.sin(a) * ry * 0.45 - ry * 0.1)],
                 stroke=tint(GOLD, 0.3), sw=3)
    svg.rect(cx - 5, cy - ry * 0.45, 10, ry * 0.3, GOLD, sw=2)
    svg.circle(cx, cy - ry * 0.47, 8, tint(GOLD, 0.4), sw=2)


def palacefl5(svg):
    """The roulette hall: a great wheel spinning under chandeliers."""
    damask(svg, 0, 0, W, 300, WALL_RED, seed=5)
    for x in (60, 300, 540):
        arch_door(svg, x, 60, 120, 220, shade(WALL_RED, 0.5))
        svg.rect(x + 12, 160, 96, 110, svg.linear([(0, NEON, 0.0), (1, NEON, 0.3)]), sw=0)
    gold_trim(svg, -10, 292, 820, 10)
    svg.rect(0, 300, W, 250, mix(FELT, PAL_BLACK, 0.35), sw=0)
    persp_floor(svg, 365, 60, 302, 560, -600, 1330, 14, 6, (mix(PAL_BLACK, RED, 0.18), mix(PAL_BLACK, RED, 0.3)))
    chandelier(svg, 180, 70, s=0.8)
    chandelier(svg, 560, 90, s=0.9)
    # other tables in the hall with their crowds
    for (x, y, s) in ((100, 320, 0.5), (640, 330, 0.55)):
        svg.ellipse(x, y, 90 * s, 30 * s, FELT, sw=2)
        svg.ellipse(x, y + 6 * s, 90 * s, 30 * s, "none", stroke=GOLD, sw=2)
    figure(svg, "dealer", 92, 250, scale=0.2, expr="normal", pose="open")
    figure(svg, "guard", 690, 250, scale=0.2, expr="normal", pose="stand", flip=True)
    # the betting layout in front, green baize with numbered squares
    svg.poly([(60, 548), (150, 390), (600, 390), (690, 548)], FELT, sw=3)
    for r in range(3):
        for c in range(10):
            xa = 150 + c * 45 - (r + 1) * 30
            y0 = 394 + r * 50
            col = RED if (r + c) % 2 else INK
            svg.rect(xa + 18 + r * 12, y0 + 6, 26, 32, "none", stroke=tint(FELT, 0.5), sw=1.5)
            svg.circle(xa + 31 + r * 12, y0 + 22, 8, col, sw=1, opacity=0.8)
    # the wheel, spinning, the ball flying in its track
    svg.circle(390, 250, 220, svg.radial([(0, GOLD, 0.35), (1, GOLD, 0)]), sw=0)
    roulette_wheel(svg, 390, 260, 230, 92, spin=0.3)
    svg.circle(230, 240, 9, WHITE, sw=2)
    for k in range(5):
        a = 3.3 + k * 0.12
        svg.circle(390 + math.cos(a) * 240 * 0.82, 260 + math.sin(a) * 92 * 0.82, 8 - k, WHITE, sw=0,
                   opacity=0.5 - k * 0.08)
    # stacks of chips on the layout
    for (x, y, n, c) in ((210, 470, 5, RED), (250, 480, 3, GOLD), (520, 460, 6, NEON), (560, 470, 4, RED)):
        chips(svg, x, y, n, c, r=14)
    vignette(svg, 0.5)


def palacefl6(svg):
    """The card floor: half-moon tables under green lamps, cards dealt."""
    svg.rect(0, 0, W, H, mix(PAL_BLACK, FELT, 0.15), sw=0)
    damask(svg, 0, 0, W, 220, mix(WALL_RED, PAL_BLACK, 0.4), step=40, seed=6)
    for x in (165, 365, 565):
        wall_sconce(svg, x, 120, s=0.8)
    gold_trim(svg, -10, 214, 820, 8)
    persp_floor(svg, 365, 40, 222, 560, -900, 1630, 18, 8, (mix(PAL_BLACK, FELT, 0.25), mix(PAL_BLACK, FELT, 0.1)))
    # rows of half-moon tables going back, each with its dealer under a hanging lamp
    for (s, y, xs) in ((0.22, 236, (80, 250, 480, 650)), (0.34, 276, (70, 660))):
        for x in xs:
            svg.line([(x, 0), (x, y - 190 * s)], stroke=INK, sw=2)
            svg.circle(x, y - 170 * s, 90 * s, svg.radial([(0, "#fff3b0", 0.4), (1, "#fff3b0", 0)]), sw=0)
            svg.poly([(x - 34 * s, y - 160 * s), (x + 34 * s, y - 160 * s), (x + 14 * s, y - 190 * s),
                      (x - 14 * s, y - 190 * s)], FELT, sw=2)
            svg.ellipse(x, y - 160 * s, 30 * s, 5 * s, "#fff3b0", sw=1)
            figure(svg, "dealer", x, y - 95 * s, scale=0.5 * s, expr="normal", pose="open", crop="half")
            light_cone(svg, x, y - 160 * s, 60 * s, x, y + 10 * s, 280 * s, color="#fff3b0", alpha=0.2)
            svg.path("M%.1f %.1f a %.1f %.1f 0 0 0 %.1f 0 z" % (x - 120 * s, y, 120 * s, 60 * s, 240 * s),
                     FELT, sw=2)
            svg.path("M%.1f %.1f a %.1f %.1f 0 0 0 %.1f 0" % (x - 120 * s, y, 120 * s, 60 * s, 240 * s),
                     "none", stroke=shade(WOOD, 0.2), sw=5 * s + 2)
            for k in range(3):
                card(svg, x - 30 * s + k * 22 * s, y + 12 * s, 16 * s, 22 * s, -10 + k * 10, face=False, sw=1)
    # the near table: a dealer fanning out the cards
    figure(svg, "dealer", 370, 190, scale=0.6, expr="grin", pose="hold", crop="half")
    svg.path("M 20 548 L 40 330 Q 365 300 690 330 L 710 548 Z", FELT, sw=3)
    svg.path("M 40 330 Q 365 300 690 330", "none", stroke=WOOD, sw=14)
    svg.path("M 40 330 Q 365 300 690 330", "none", stroke=INK, sw=2)
    for k in range(7):
        card(svg, 230 + k * 38, 350 - abs(k - 3) * 6, 44, 64, -18 + k * 6, face=True, suit="♠♥♦♣♠♥♦"[k])
    card(svg, 120, 420, 44, 64, -10, face=False)
    card(svg, 140, 416, 44, 64, 6, face=False)
    for (x, y, n, c) in ((560, 420, 5, RED), (600, 430, 3, GOLD), (630, 410, 7, WHITE)):
        chips(svg, x, y, n, c, r=14)
    vignette(svg, 0.55)


def palacefl7(svg):
    """The dice pits: sunken red-felt tables, dice thrown high under red light."""
    svg.rect(0, 0, W, H, mix(PAL_BLACK, RED, 0.2), sw=0)
    # back wall with a row of giant dice faces as a frieze
    svg.rect(-10, 0, 820, 200, shade(RED, 0.55), sw=3)
    for k in range(9):
        dice_face(svg, 12 + k * 86, 30, 60, k % 6 + 1, fill=shade(GOLD, 0.15), pip=shade(RED, 0.5), sw=2,
                  rot=(-1) ** k * 6)
    svg.rect(-10, 110, 820, 90, mix(PAL_BLACK, RED, 0.3), sw=3)
    gold_trim(svg, -10, 196, 820, 8)
    # floor of huge dice tiles
    persp_floor(svg, 365, 20, 204, 560, -800, 1530, 12, 6, (mix(PAL_BLACK, WHITE, 0.08), mix(PAL_BLACK, RED, 0.4)))
    # the pits: oval rails around red felt, one far, one near
    for (x, y, rx, ry, sc) in ((150, 240, 130, 34, 0.5), (600, 246, 150, 38, 0.5), (360, 360, 330, 96, 1.0)):
        svg.ellipse(x, y + ry * 0.3, rx + 16 * sc, ry + 10 * sc, shade(WOOD, 0.5), sw=3)
        svg.ellipse(x, y, rx + 16 * sc, ry + 10 * sc, INK, sw=3)
        svg.ellipse(x, y, rx, ry, mix(RED, PAL_BLACK, 0.15), sw=2)
        svg.ellipse(x, y, rx * 0.8, ry * 0.72, "none", stroke=tint(RED, 0.35), sw=2)
        svg.ellipse(x, y, rx * 0.4, ry * 0.36, "none", stroke=tint(RED, 0.35), sw=1.5, stroke_dasharray="6 6")
    # masked guests round the far pits, pointing and sniggering at the three
    figure(svg, "guard", 110, 150, scale=0.2, expr="grin", pose="point")
    figure(svg, "dealer", 190, 146, scale=0.2, expr="smile", pose="hold")
    figure(svg, "guard", 640, 150, scale=0.2, expr="grin", pose="point", flip=True)
    # the near pit's dealer with a rake and cup
    figure(svg, "dealer", 560, 170, scale=0.48, expr="grin", pose="raise", crop="half", flip=True)
    svg.line([(200, 330), (120, 250)], stroke=INK, sw=8)
    svg.line([(200, 330), (120, 250)], stroke=WOOD, sw=5)
    svg.path("M 106 238 l 28 -4 l -4 10 z", WOOD, sw=2)
    # the dice cup upturned and three dice in the air, tumbling
    svg.path("M 250 370 l 10 -40 h 56 l 10 40 z", shade(WOOD, 0.2), sw=3)
    svg.ellipse(288, 370, 38, 10, shade(WOOD, 0.5), sw=2)
    for (x, y, s, n, r) in ((330, 170, 40, 5, 20), (400, 120, 46, 3, -30), (460, 200, 36, 6, 45)):
        svg.circle(x + s / 2, y + s / 2, s, svg.radial([(0, WHITE, 0.3), (1, WHITE, 0)]), sw=0)
        dice_face(svg, x, y, s, n, fill=WHITE, pip=RED, sw=3, rot=r)
    for (x0, y0, x1, y1) in ((300, 320, 340, 220), (320, 320, 410, 180), (330, 330, 460, 250)):
        svg.line([(x0, y0), (x1, y1)], stroke=WHITE, sw=2, opacity=0.5, stroke_dasharray="4 8")
    # two dice already come to rest on the felt
    dice_face(svg, 420, 360, 30, 4, fill=WHITE, pip=RED, sw=2, rot=10)
    dice_face(svg, 460, 372, 30, 2, fill=WHITE, pip=RED, sw=2, rot=-14)
    light_cone(svg, 365, -10, 200, 365, 440, 700, color="#ffb070", alpha=0.15)
    vignette(svg, 0.55)


def slot_machine(svg, x, y, w, h, seed, glow=True):
    rng = random.Random(seed)
    body = rng.choice((RED, mix(NEON, PAL_BLACK, 0.35), shade(GOLD, 0.1)))
    svg.rect(x, y, w, h, body, sw=2 if w < 60 else 3, rx=w * 0.08)
    svg.rect(x + w * 0.08, y + h * 0.06, w * 0.84, h * 0.16, PAL_BLACK, sw=1.5, rx=w * 0.05)
    if glow:
        svg.rect(x + w * 0.12, y + h * 0.09, w * 0.76, h * 0.1, tint(NEON, 0.3), sw=0, rx=3)
    svg.rect(x + w * 0.1, y + h * 0.28, w * 0.8, h * 0.28, "#fbf6ea", sw=1.5)
    cell_w, cell_h = w * 0.8 / 3, h * 0.28
    for k in range(3):
        sx = x + w * 0.1 + cell_w * (k + 0.5)
        sy = y + h * 0.42
        kind = rng.randrange(3)
        r = min(cell_w, cell_h) * 0.32
        if kind == 0:
            svg.text(sx, sy + r * 0.9, "7", r * 2.6, fill=RED, font=FONT_JP2, sw=0, weight="bold")
        elif kind == 1:
            # cherries
            svg.line([(sx - r * 0.5, sy + r * 0.3), (sx + r * 0.2, sy - r), (sx + r * 0.6, sy + r * 0.3)],
                     stroke=FELT, sw=max(1, r * 0.25))
            svg.circle(sx - r * 0.5, sy + r * 0.45, r * 0.45, RED, sw=1)
            svg.circle(sx + r * 0.6, sy + r * 0.45, r * 0.45, RED, sw=1)
        else:
            dice_face(svg, sx - r, sy - r, r * 2, rng.choice((3, 5, 6)), fill=WHITE, pip=NEON, sw=1)
        if k:
            svg.line([(x + w * 0.1 + cell_w * k, y + h * 0.28), (x + w * 0.1 + cell_w * k, y + h * 0.56)],
                     stroke=INK, sw=1)
    svg.rect(x + w * 0.08, y + h * 0.64, w * 0.84, h * 0.08, shade(body, 0.4), sw=1.5)
    svg.rect(x + w * 0.2, y + h * 0.8, w * 0.6, h * 0.08, PAL_BLACK, sw=1.5)


def palacefl8(svg):
    """The slot gallery: rows of machines blinking in violet neon down a long hall."""
    vx, vy = 365, 190
    svg.rect(0, 0, W, H, mix(PAL_BLACK, NEON, 0.08), sw=0)
    # ceiling with a neon tube running to the far end
    svg.poly([(-10, -10), (810, -10), (vx + 80, vy - 60), (vx - 80, vy - 60)], mix(PAL_BLACK, NEON, 0.15), sw=2)
    for side in (-1, 1):
        svg.line([(vx + side * 60, vy - 50), (vx + side * 500, -10)], stroke=NEON, sw=10, opacity=0.35)
        svg.line([(vx + side * 60, vy - 50), (vx + side * 500, -10)], stroke=tint(NEON, 0.6), sw=3)
    # floor with a patterned carpet
    svg.poly([(-10, 560), (810, 560), (vx + 80, vy + 40), (vx - 80, vy + 40)], mix(PAL_BLACK, NEON, 0.2), sw=2)
    svg.poly([(vx - 30, vy + 40), (vx + 30, vy + 40), (vx + 230, 560), (vx - 230, 560)], shade(RED, 0.3), sw=2)
    for k in range(1, 9):
        t = (k / 9) ** 1.7
        y = vy + 40 + (560 - vy - 40) * t
        half = 30 + 200 * t
        svg.poly([(vx, y - 8 * t - 2), (vx + half * 0.3, y), (vx, y + 8 * t + 2), (vx - half * 0.3, y)], GOLD,
                 sw=1, opacity=0.7)
    # the far end: a jackpot board
    svg.rect(vx - 80, vy - 60, 160, 100, PAL_BLACK, sw=2)
    svg.rect(vx - 70, vy - 50, 140, 40, RED, stroke=GOLD, sw=2)
    svg.text(vx, vy - 21, "JACKPOT", 22, fill=GOLD, font=FONT_JP2, sw=3, weight="bold")
    for k in range(7):
        svg.circle(vx - 60 + k * 20, vy + 2, 4, GOLD if k % 2 else tint(NEON, 0.4), sw=0)
    # machines standing along both walls, far to near, each on the floor's edge
    for side in (-1, 1):
        for k in range(9):
            u = (k / 8) ** 1.6
            bx = vx + side * (80 + (375 + 10 - 80) * u)
            by = vy + 40 + (560 - vy - 40) * u
            h = 70 + 330 * u
            w = h * 0.42
            inner = bx - side * w * 0.05
            x0 = inner if side > 0 else inner - w
            slot_machine(svg, x0, by - h, w, h, seed=k * 7 + (side > 0), glow=True)
    # a few coins spilling from the nearest tray
    for (x, y) in ((170, 470), (186, 478), (200, 470), (540, 480), (556, 470)):
        svg.ellipse(x, y, 8, 4, GOLD, sw=1.5)
    svg.rect(0, 0, W, H, svg.radial([(0, NEON, 0.15), (1, NEON, 0)], cx=0.46, cy=0.35, r=0.5), sw=0)
    vignette(svg, 0.5)


def lift_door(svg, x, y, w, h, open_=False, dial_angle=0.0):
    svg.rect(x - 14, y - 14, w + 28, h + 14, shade(GOLD, 0.15), sw=3)
    if open_:
        svg.rect(x, y, w, h, svg.linear([(0, "#fff3c8"), (1, shade(GOLD, 0.15))]), sw=3)
        svg.rect(x, y, w * 0.14, h, GOLD, sw=2)
        svg.rect(x + w * 0.86, y, w * 0.14, h, GOLD, sw=2)
    else:
        for k in (0, 1):
            dx = x + k * w / 2
            svg.rect(dx, y, w / 2, h, GOLD, sw=3)
            svg.rect(dx + w * 0.3 * (1 - k), y, w * 0.2, h, shade(GOLD, 0.15), sw=0)
        # a sunburst of brass over the meeting of the leaves
        for k in range(9):
            a = math.pi * (k + 0.5) / 9
            svg.line([(x + w / 2, y + h * 0.45), (x + w / 2 + math.cos(a) * w * 0.42,
                                                   y + h * 0.45 - math.sin(a) * w * 0.42)],
                     stroke=shade(GOLD, 0.35), sw=2)
        svg.line([(x + w / 2, y), (x + w / 2, y + h)], stroke=INK, sw=2)
    # the floor dial above the door
    cx, cy, r = x + w / 2, y - 30, w * 0.36
    svg.path("M%.1f %.1f a %.1f %.1f 0 0 1 %.1f 0 z" % (cx - r, cy, r, r, 2 * r), GOLD, sw=2.5)
    svg.path("M%.1f %.1f a %.1f %.1f 0 0 1 %.1f 0 z" % (cx - r * 0.8, cy, r * 0.8, r * 0.8, 1.6 * r), "#fbf6ea",
             sw=1.5)
    for k in range(8):
        a = math.pi * k / 7
        svg.circle(cx - math.cos(a) * r * 0.65, cy - math.sin(a) * r * 0.65, 2, INK, sw=0)
    a = math.pi * dial_angle
    svg.line([(cx, cy), (cx - math.cos(a) * r * 0.7, cy - math.sin(a) * r * 0.7)], stroke=RED, sw=3)
    svg.circle(cx, cy, 4, INK, sw=0)


def palacefl3(svg):
    """The lift hall: brass doors, floor dials, the needle sinking to the ground floor."""
    svg.rect(0, 0, W, H, mix(MARBLE, PAL_BLACK, 0.5), sw=0)
    # marble panels with pale veins
    rng = random.Random(33)
    for x in range(-20, 820, 120):
        svg.rect(x, 30, 116, 330, mix(MARBLE, PAL_BLACK, 0.25), sw=2)
        for _ in range(3):
            y0 = rng.uniform(40, 340)
            svg.path("M%d %.1f q %d %d %d %d t %d %d" % (x + 4, y0, 40, rng.randint(-30, 30), 70,
                                                      rng.randint(-20, 20), 40, rng.randint(-30, 30)),
                     "none", stroke=tint(MARBLE, 0.35), sw=1.2, opacity=0.7)
    gold_trim(svg, -10, 22, 820, 10)
    gold_trim(svg, -10, 356, 820, 10)
    # three lifts; the middle one has just arrived
    lift_door(svg, 40, 150, 150, 206, dial_angle=0.8)
    lift_door(svg, 290, 150, 150, 206, open_=True, dial_angle=0.05)
    lift_door(svg, 540, 150, 150, 206, dial_angle=0.35)
    figure(svg, "dealer", 365, 210, scale=0.26, expr="smile", pose="open")
    # call buttons between the doors
    for x in (240, 490):
        svg.rect(x - 12, 230, 24, 50, shade(GOLD, 0.2), sw=2, rx=6)
        svg.circle(x, 244, 6, tint(RED, 0.3), sw=1.5)
        svg.circle(x, 266, 6, GOLD, sw=1.5)
    # a sign of the floors, the way out at the bottom
    svg.rect(260, 40, 210, 40, PAL_BLACK, stroke=GOLD, sw=2, rx=6)
    svg.words(365, 68, "▼ １階 出口", "▼ 1F EXIT", 20, room=180, fill=GOLD, font=FONT_JP, sw=3)
    # the floor: polished black with the doors' reflections
    svg.rect(0, 366, W, 190, mix(PAL_BLACK, MARBLE, 0.2), sw=2)
    for (x, w) in ((40, 150), (290, 150), (540, 150)):
        svg.rect(x, 370, w, 80, svg.linear([(0, GOLD, 0.35), (1, GOLD, 0)]), sw=0)
    svg.poly([(250, 548), (480, 548), (440, 370), (290, 370)], shade(RED, 0.2), sw=2, opacity=0.9)
    svg.rect(0, 0, W, H, svg.radial([(0, GOLD, 0.18), (1, GOLD, 0)], cx=0.46, cy=0.5, r=0.45), sw=0)
    vignette(svg, 0.5)


# -- the way out at the end of the long night --------------------------------

def palacefl12(svg):
    """A long corridor: red runner, closed doors, masks on the walls, lamps burning low."""
    vx, vy = 365, 210
    svg.rect(0, 0, W, H, PAL_BLACK, sw=0)
    svg.poly([(-10, -10), (810, -10), (vx + 50, vy - 70), (vx - 50, vy - 70)], shade(WALL_RED, 0.5), sw=2)
    svg.poly([(-10, 560), (810, 560), (vx + 50, vy + 60), (vx - 50, vy + 60)], mix(PAL_BLACK, WOOD, 0.3), sw=2)
    svg.poly([(vx - 22, vy + 60), (vx + 22, vy + 60), (vx + 230, 560), (vx - 230, 560)], RED, sw=2)
    svg.poly([(vx - 16, vy + 60), (vx + 16, vy + 60), (vx + 200, 560), (vx - 200, 560)], "none",
             stroke=GOLD, sw=2)
    for side in (-1, 1):
        svg.poly([(vx + side * 50, vy - 70), (vx + side * 830, -10), (vx + side * 830, 560), (vx + side * 50, vy + 60)],
                 WALL_RED, sw=2)
        svg.line([(vx + side * 50, vy + 30), (vx + side * 830, 470)], stroke=GOLD, sw=3)
        # doors and masked portraits along the wall, a lamp between each pair;
        # the far lamps have gone out already, the near ones still burn
        def wall_at(t):
            t = t ** 1.15
            x = vx + side * (50 + 780 * t)
            top = vy - 70 + (-10 - (vy - 70)) * t
            bot = vy + 60 + (560 - (vy + 60)) * t
            return x, top, bot - top

        for k, t in enumerate((0.78, 0.5, 0.32, 0.19, 0.1)):
            x, top, hgt = wall_at(t)
            dw = hgt * 0.3
            if k % 2 == 0:
                svg.poly([(x, top + hgt * 0.2), (x - side * dw * 0.6, top + hgt * 0.22),
                          (x - side * dw * 0.6, top + hgt * 0.92), (x, top + hgt * 0.96)],
                         shade(WOOD, 0.35), sw=2)
                svg.circle(x - side * dw * 0.5, top + hgt * 0.6, 1.5 + 3 * t, GOLD, sw=1)
            else:
                fs = dw * 0.7
                fx = x - side * dw * 0.3
                fy = top + hgt * 0.26
                svg.rect(fx - fs / 2, fy, fs, fs * 1.2, GOLD, sw=2)
                svg.rect(fx - fs * 0.4, fy + fs * 0.1, fs * 0.8, fs, shade(NEON, 0.6), sw=1)
                # a white domino mask with its two eye holes
                my = fy + fs * 0.55
                f = fs
                svg.path("M%.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f "
                         "Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (
                             fx - .38 * f, my - .12 * f, fx - .2 * f, my - .3 * f, fx, my - .14 * f,
                             fx + .2 * f, my - .3 * f, fx + .38 * f, my - .12 * f,
                             fx + .34 * f, my + .12 * f, fx + .06 * f, my + .06 * f,
                             fx, my - .04 * f, fx - .06 * f, my + .06 * f,
                             fx - .34 * f, my + .12 * f, fx - .38 * f, my - .12 * f), WHITE, sw=1.5)
                svg.ellipse(fx - fs * 0.17, my - fs * 0.08, fs * 0.08, fs * 0.045, INK, sw=0)
                svg.ellipse(fx + fs * 0.17, my - fs * 0.08, fs * 0.08, fs * 0.045, INK, sw=0)
            if k < 4:
                lx, ltop, lh = wall_at((t + (0.5, 0.32, 0.19, 0.1)[k]) / 2)
                sx, sy, ss = lx, ltop + lh * 0.3, 0.3 + 0.8 * t
                if t > 0.4:
                    wall_sconce(svg, sx, sy, s=ss)
                else:
                    svg.path("M%.1f %.1f q %.1f %.1f %.1f 0" % (sx - 12 * ss, sy, 12 * ss, 16 * ss, 24 * ss),
                             shade(GOLD, 0.3), sw=1.5)
                    svg.rect(sx - 4 * ss, sy - 22 * ss, 8 * ss, 22 * ss, "#bdb6a8", sw=1.5)
                    svg.path("M%.1f %.1f q %.1f %.1f 0 %.1f q %.1f %.1f 0 %.1f" % (
                        sx, sy - 24 * ss, -6 * ss, -8 * ss, -16 * ss, 6 * ss, -8 * ss, -16 * ss),
                        "none", stroke="#8a8498", sw=1.5, opacity=0.8)
    # at the far end, a door left ajar with grey morning light
    svg.rect(vx - 50, vy - 70, 100, 130, mix(PAL_BLACK, WALL_RED, 0.3), sw=2)
    svg.rect(vx - 24, vy - 40, 48, 100, "#b8b8d8", sw=2)
    svg.poly([(vx - 24, vy + 60), (vx + 24, vy + 60), (vx + 70, vy + 140), (vx - 70, vy + 140)], "#b8b8d8", sw=0,
             opacity=0.3)
    svg.rect(0, 0, W, H, svg.radial([(0.3, INK, 0), (1, INK, 0.6)], cx=0.46, cy=0.4, r=0.7), sw=0)


def palacefl13(svg):
    """The chips exchange, deserted: grilles open, drawers out, chips spilled."""
    damask(svg, 0, 0, W, 300, mix(WALL_RED, PAL_BLACK, 0.3), seed=13)
    svg.rect(-10, 20, 820, 50, PAL_BLACK, sw=3)
    svg.words(365, 58, "換　金　所", "CASHIER", 32, room=240, en_size=30, weight=EXTRABOLD, fill=GOLD,
              font=FONT_JP, sw=5, spacing=svg.lang(None, 14))
    gold_trim(svg, -10, 68, 820, 8)
    # behind the counter: racks of chips in the cage
    svg.rect(-10, 76, 820, 220, mix(PAL_BLACK, WOOD, 0.25), sw=3)
    for r in range(3):
        y = 110 + r * 60
        svg.rect(20, y + 30, 680, 8, shade(WOOD, 0.2), sw=2)
        rng = random.Random(130 + r)
        for k in range(18):
            x = 36 + k * 37
            if rng.random() < 0.45:
                continue  # empty slots: the night's takings are gone
            c = rng.choice((RED, GOLD, NEON, WHITE, FELT))
            chips(svg, x, y + 26, rng.randint(2, 5), c, r=12)
    # the grilles: brass bars, two windows flung open
    for k in range(4):
        x0 = 20 + k * 176
        svg.rect(x0, 90, 160, 210, "none", stroke=GOLD, sw=4)
        if k in (1, 2):
            # the window's grille is swung up and open
            svg.poly([(x0, 90), (x0 + 160, 90), (x0 + 150, 60), (x0 + 10, 60)], "none", stroke=GOLD, sw=3)
            continue
        for b in range(1, 10):
            svg.line([(x0 + b * 16, 92), (x0 + b * 16, 298)], stroke=GOLD, sw=3)
        svg.path("M%d 92 q 80 40 160 0" % x0, "none", stroke=GOLD, sw=3)
    # a lamp burning low over the counter
    svg.circle(365, 140, 220, svg.radial([(0, GOLD, 0.25), (1, GOLD, 0)]), sw=0)
    # the counter
    svg.rect(-10, 296, 820, 40, mix(WOOD, RED, 0.3), sw=3)
    gold_trim(svg, -10, 292, 820, 8)
    svg.rect(-10, 336, 820, 220, shade(WOOD, 0.4), sw=3)
    for x in range(20, 800, 150):
        svg.rect(x, 352, 120, 150, shade(WOOD, 0.3), sw=2)
    # an open drawer, empty but for a single chip
    svg.poly([(260, 336), (470, 336), (490, 386), (240, 386)], shade(WOOD, 0.15), sw=3)
    svg.poly([(270, 342), (460, 342), (474, 378), (256, 378)], shade(WOOD, 0.55), sw=2)
    chips(svg, 380, 366, 1, GOLD, r=10)
    # chips spilled on the counter top and a tipped tray
    rng = random.Random(131)
    for _ in range(16):
        x = rng.uniform(60, 660)
        y = rng.uniform(300, 326)
        c = rng.choice((RED, GOLD, NEON, WHITE))
        svg.ellipse(x, y, 11, 5, c, sw=1.5)
    svg.poly([(520, 320), (640, 316), (650, 298), (530, 300)], GOLD, sw=2)
    # the closing plaque
    svg.rect(90, 230, 120, 50, "#fbf6ea", sw=2)
    svg.line([(110, 230), (150, 200), (190, 230)], stroke=INK, sw=2)
    svg.words(150, 264, "本日終了", "CLOSED", 22, room=100, weight=EXTRABOLD, fill=RED, font=FONT_JP,
              sw=0)
    vignette(svg, 0.55)


# The scenes with words in them: each has an English edition.
LETTERED = ("palacefl3", "palacefl13")

SCENES = {
    "palacein1": palacein1,
    "palacefl3": palacefl3,
    "palacefl4": palacefl4,
    "palacefl5": palacefl5,
    "palacefl6": palacefl6,
    "palacefl7": palacefl7,
    "palacefl8": palacefl8,
    "palacefl12": palacefl12,
    "palacefl13": palacefl13,
}
