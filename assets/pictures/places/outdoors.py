"""Outdoor places: the town, the flight by car, the mountain and the palace's outside."""

import random

from common import (BEIGE, GOLD, INK, MOON, NEON, PAL_BLACK, RED, SKY_LOW, SKY_TOP,
                    W, H, WHITE, WOOD, light_cone, mix, moon, people_module, shade,
                    stars, tint, tower, tree, vignette, FONT_JP, FONT_EN, BOLD, EXTRABOLD,
                    lettering)

CAR = "#b8473a"        # the siblings' old brick-red hatchback
ROAD = "#2a2c46"
DUSK = "#d9846c"


# -- pieces ----------------------------------------------------------------

def ridge(svg, points, fill, base=H, sw=2):
    svg.poly([(points[0][0], base)] + points + [(points[-1][0], base)], fill, sw=sw)


def town_rooftops(svg, seed, y_base, color, win_lit=0.25, x0=-10, x1=810, hmin=30, hmax=90, winc=GOLD):
    rng = random.Random(seed)
    x = x0
    while x < x1:
        w = rng.randint(40, 95)
        h = rng.randint(hmin, hmax)
        top = y_base - h
        kind = rng.random()
        if kind < 0.4:
            # pitched roof house
            svg.poly([(x, y_base), (x, top + 14), (x + w / 2, top - 6), (x + w, top + 14), (x + w, y_base)],
                     color, sw=2)
        else:
            svg.rect(x, top, w, h + 2, color, sw=2)
            if rng.random() < 0.3:
                svg.rect(x + w * 0.6, top - 12, 12, 12, color, sw=2)
        for wy in range(int(top + 20), int(y_base - 10), 18):
            for wx in range(int(x + 8), int(x + w - 12), 16):
                if rng.random() < win_lit:
                    svg.rect(wx, wy, 7, 9, winc, sw=0, opacity=round(rng.uniform(0.55, 0.95), 2))
        x += w - rng.randint(0, 6)


def old_car(svg, x, y, s=1.0, body=CAR, lights=True, heads=0, facing=1):
    """The siblings' little round car, side view; (x, y) is the ground under its rear wheel."""
    def p(px, py):
        return (x + facing * px * s, y - py * s)

    def d_path(cmds):
        out = []
        for c in cmds:
            if isinstance(c, str):
                out.append(c)
            else:
                q = p(*c)
                out.append("%.1f %.1f" % q)
        return " ".join(out)

    # body: low boxy hatch with a rounded cabin
    svg.path(d_path(["M", (-30, 14), "L", (-32, 44), "Q", (-30, 58), (-12, 60), "L", (14, 62),
                     "Q", (34, 100), (70, 102), "L", (118, 102), "Q", (146, 100), (160, 66),
                     "L", (196, 60), "Q", (214, 56), (214, 38), "L", (212, 14), "Z"]), body, sw=3 * s)
    # windows
    svg.path(d_path(["M", (26, 64), "Q", (40, 94), (68, 95), "L", (88, 95), "L", (88, 64), "Z"]),
             mix("#2b3c6a", MOON, 0.15), sw=2 * s)
    svg.path(d_path(["M", (96, 64), "L", (96, 95), "L", (116, 95), "Q", (138, 93), (150, 64), "Z"]),
             mix("#2b3c6a", MOON, 0.15), sw=2 * s)
    # shine on the glass
    svg.line([p(34, 70), p(50, 90)], stroke=tint("#2b3c6a", 0.5), sw=3 * s)
    svg.line([p(104, 70), p(118, 88)], stroke=tint("#2b3c6a", 0.5), sw=3 * s)
    for hx in range(heads):
        # round silhouettes of the passengers against the dashboard glow
        svg.circle(*p(60 + hx * 45, 80), 11 * s, shade("#2b3c6a", 0.5), sw=0)
    # lower shade band, door line, bumper
    svg.path(d_path(["M", (-30, 14), "L", (-31, 30), "L", (213, 30), "L", (212, 14), "Z"]), shade(body, 0.3),
             sw=2 * s)
    svg.line([p(92, 30), p(92, 62)], sw=2 * s)
    svg.rect(*p(100, 52), 12 * s, 3 * s, INK, sw=0) if facing > 0 else None
    svg.rect(min(p(-34, 20)[0], p(-22, 20)[0]), p(-34, 20)[1], 12 * s, 8 * s, "#8d8f9c", sw=2 * s)
    svg.rect(min(p(206, 20)[0], p(218, 20)[0]), p(206, 20)[1], 12 * s, 8 * s, "#8d8f9c", sw=2 * s)
    # lamps
    if lights:
        svg.circle(*p(208, 44), 6 * s, "#fff3b0", sw=2 * s)
    svg.rect(min(p(-33, 48)[0], p(-27, 48)[0]), p(-33, 48)[1], 6 * s, 10 * s, RED, sw=2 * s)
    # wheels
    for wx in (20, 168):
        cx, cy = p(wx, 14)
        svg.circle(cx, cy, 19 * s, INK, sw=0)
        svg.circle(cx, cy, 17 * s, "#2a2633", sw=2 * s)
        svg.circle(cx, cy, 8 * s, "#a9abb8", sw=2 * s)


def street_lamp(svg, x, y_top, y_ground, glow=True, color="#3a3d5c"):
    if glow:
        svg.circle(x + 22, y_top + 14, 90, svg.radial([(0, GOLD, 0.45), (0.4, GOLD, 0.15), (1, GOLD, 0)]), sw=0)
        light_cone(svg, x + 22, y_top + 18, 20, x + 22, y_ground, 170, color=GOLD, alpha=0.18)
    svg.rect(x - 4, y_top, 8, y_ground - y_top, color, sw=2)
    svg.path("M%d %d q 0 -16 22 -16" % (x, y_top + 2), "none", stroke=INK, sw=7)
    svg.path("M%d %d q 0 -16 22 -16" % (x, y_top + 2), "none", stroke=color, sw=4)
    svg.poly([(x + 10, y_top - 14), (x + 34, y_top - 14), (x + 30, y_top + 2), (x + 14, y_top + 2)],
             color, sw=2)
    svg.ellipse(x + 22, y_top + 3, 9, 4, "#fff3b0", sw=2)


def utility_pole(svg, x, y_top, y_ground, wires_to, color="#33304a"):
    for (wx, wy) in wires_to:
        for k in (0, 12):
            mx = (x + wx) / 2
            svg.path("M%d %d Q %d %d %d %d" % (x, y_top + 16 + k, mx, max(y_top, wy) + 30 + k, wx, wy + k),
                     "none", stroke=INK, sw=1.5)
    svg.rect(x - 6, y_top, 12, y_ground - y_top, color, sw=2)
    svg.rect(x - 30, y_top + 14, 60, 6, color, sw=2)
    svg.rect(x - 22, y_top + 28, 44, 5, color, sw=2)
    svg.rect(x + 6, y_top + 50, 10, 18, "#4b4766", sw=2)


def pine_band(svg, seed, y_base, n, hmin, hmax, color, x0=-20, x1=820, sw=2):
    rng = random.Random(seed)
    xs = sorted(rng.uniform(x0, x1) for _ in range(n))
    for x in xs:
        h = rng.uniform(hmin, hmax)
        tree(svg, x, y_base + rng.uniform(-6, 6), h, color, sw=sw)


def stone_lantern(svg, x, y, s, lit=True, color="#6b6a80"):
    svg.rect(x - 5 * s, y - 40 * s, 10 * s, 40 * s, color, sw=2)
    svg.rect(x - 12 * s, y - 4 * s, 24 * s, 6 * s, color, sw=2)
    svg.rect(x - 11 * s, y - 60 * s, 22 * s, 18 * s, shade(color, 0.2), sw=2)
    if lit:
        svg.circle(x, y - 51 * s, 26 * s, svg.radial([(0, GOLD, 0.55), (1, GOLD, 0)]), sw=0)
        svg.rect(x - 6 * s, y - 57 * s, 12 * s, 11 * s, GOLD, sw=1.5)
    else:
        svg.rect(x - 6 * s, y - 57 * s, 12 * s, 11 * s, shade(color, 0.5), sw=1.5)
    svg.poly([(x - 18 * s, y - 60 * s), (x + 18 * s, y - 60 * s), (x, y - 76 * s)], color, sw=2)


def red_lantern(svg, x, y, s=1.0, lit=True):
    if lit:
        svg.circle(x, y, 40 * s, svg.radial([(0, RED, 0.5), (1, RED, 0)]), sw=0)
    svg.line([(x, y - 40 * s), (x, y - 22 * s)], sw=2)
    svg.rect(x - 9 * s, y - 24 * s, 18 * s, 5 * s, INK, sw=0)
    svg.ellipse(x, y, 16 * s, 21 * s, RED if lit else shade(RED, 0.5), sw=2.5)
    for k in (-8, 0, 8):
        svg.path("M%.1f %.1f q %.1f %.1f 0 %.1f" % (x + k * s, y - 20 * s, k * 0.6 * s, 20 * s, 40 * s),
                 "none", stroke=shade(RED, 0.4), sw=1.2)
    svg.rect(x - 9 * s, y + 19 * s, 18 * s, 5 * s, INK, sw=0)
    if lit:
        svg.ellipse(x - 5 * s, y - 6 * s, 4 * s, 8 * s, tint(RED, 0.5), sw=0, opacity=0.7)


# -- scenes -----------------------------------------------------------------

def outside(svg):
    """The office building in town at dusk; the palace far away on its mountain."""
    svg.rect(0, 0, W, 350, svg.linear([(0, SKY_TOP), (0.45, SKY_LOW), (0.78, "#6a3f7e"), (1, DUSK)]), sw=0)
    stars(svg, 11, 60, y1=150, bright=0.8)
    moon(svg, 72, 62, 20, phase=0.45)
    # far mountain with the tower on its peak
    ridge(svg, [(-10, 300), (60, 262), (130, 214), (215, 192), (300, 224), (380, 262), (470, 250),
                (560, 272), (660, 240), (760, 268), (810, 262)], "#2e2b5c", sw=2)
    tower(svg, 215, 196, 30, 74, lit=0.8, scale=0.3, seed=5)
    ridge(svg, [(-10, 318), (90, 292), (200, 300), (330, 282), (450, 304), (600, 286), (810, 300)],
          "#242352", sw=2)
    town_rooftops(svg, 7, 352, "#1f1f45", win_lit=0.3, hmin=25, hmax=70)
    # the street and pavement
    svg.rect(0, 420, W, 30, "#4a4866", sw=2)
    svg.rect(0, 448, W, 100, ROAD, sw=2)
    for x in range(-20, 820, 120):
        svg.rect(x, 500, 60, 6, mix(ROAD, WHITE, 0.35), sw=0)
    # the building of the office, dusk-cooled beige
    wall = mix(BEIGE, "#6a5f9a", 0.45)
    svg.rect(400, 118, 420, 306, wall, sw=3)
    svg.rect(400, 118, 420, 14, shade(wall, 0.25), sw=3)
    # water tank on the roof
    svg.rect(640, 76, 60, 40, "#6f7390", sw=2, rx=6)
    svg.rect(650, 116, 6, 4, INK, sw=0)
    svg.rect(684, 116, 6, 4, INK, sw=0)
    # stains on the old wall
    svg.path("M420 140 q 6 40 -2 70 q 10 -10 14 4 l 2 -74 z", shade(wall, 0.12), sw=0)
    svg.path("M760 150 q -8 50 4 90 q 12 -20 8 -90 z", shade(wall, 0.12), sw=0)
    # the lit office window on the upper floor
    svg.circle(575, 215, 170, svg.radial([(0, GOLD, 0.35), (1, GOLD, 0)]), sw=0)
    svg.rect(470, 160, 210, 108, WOOD, sw=3)
    svg.rect(480, 170, 190, 88, svg.linear([(0, "#ffe9a8"), (1, GOLD)]), sw=2)
    svg.rect(573, 170, 4, 88, WOOD, sw=1.5)
    if svg.lang.en:
        svg.text(575, 212, "KIRISHIMA", lettering.fit("KIRISHIMA", 170, 24, EXTRABOLD, 3), fill=INK,
                 font=FONT_EN, weight=EXTRABOLD, spacing=3, sw=0)
        svg.text(575, 234, "DETECTIVE AGENCY", lettering.fit("DETECTIVE AGENCY", 170, 13, BOLD, 2),
                 fill=INK, font=FONT_EN, weight=BOLD, spacing=2, sw=0)
    else:
        svg.text(575, 226, "霧島探偵事務所", 24, fill=INK, font=FONT_JP, sw=0)
    svg.rect(462, 266, 226, 10, shade(WOOD, 0.2), sw=2)
    # a small air conditioner box
    svg.rect(700, 212, 56, 40, "#8d8fa6", sw=2)
    svg.circle(728, 232, 13, "#5c5d75", sw=2)
    # vertical sign on the corner
    svg.rect(418, 146, 38, 200, "#f1ead4", sw=3)
    svg.rect(418, 146, 38, 200, "none", stroke=RED, sw=2)
    if svg.lang.en:
        # stacked capitals, as a tall sign is lettered in English
        for k, ch in enumerate("DETECTIVE"):
            svg.text(437, 173 + k * 17, ch, 18, fill=RED, font=FONT_EN, weight=EXTRABOLD, sw=0)
        svg.text(437, 327, "ODD", 9, fill=INK, font=FONT_EN, weight=BOLD, sw=0)
        svg.text(437, 338, "JOBS", 9, fill=INK, font=FONT_EN, weight=BOLD, sw=0)
    else:
        for k, ch in enumerate("探偵事務所"):
            svg.text(437, 178 + k * 32, ch, 26, fill=RED, font=FONT_JP, sw=0)
        svg.text(437, 340, "何でも屋", 9, fill=INK, font=FONT_JP, sw=0)
    # ground floor: a closed shutter and the door to the stairs
    svg.rect(470, 318, 210, 104, "#7b7f99", sw=3)
    for y in range(326, 420, 8):
        svg.line([(472, y), (678, y)], stroke=shade("#7b7f99", 0.3), sw=1.5)
    svg.rect(700, 314, 66, 108, WOOD, sw=3)
    svg.rect(710, 326, 46, 46, "#ffe3a0", sw=2)
    svg.rect(690, 300, 86, 12, shade(wall, 0.3), sw=2)
    # the steel emergency stair down the side of the building
    steel = "#5d6078"
    svg.rect(360, 292, 44, 10, steel, sw=2)
    svg.poly([(362, 422), (378, 422), (402, 300), (390, 300)], steel, sw=2)
    for k in range(9):
        y = 410 - k * 13
        x = 366 + k * 3
        svg.line([(x, y), (x + 30, y)], stroke=INK, sw=2)
    svg.line([(356, 250), (356, 294), (404, 294)], stroke=steel, sw=4)
    svg.line([(356, 250), (404, 250)], stroke=steel, sw=4)
    svg.line([(346, 378), (382, 260)], stroke=INK, sw=5)
    svg.line([(346, 378), (382, 260)], stroke=steel, sw=3)
    # posts, wires and the lamp
    utility_pole(svg, 330, 40, 424, [(-20, 70), (820, 98)])
    street_lamp(svg, 72, 150, 424)
    # the siblings' car parked at the kerb
    old_car(svg, 150, 442, s=0.95, lights=False)
    # the kerb line and evening shadow over the street
    svg.rect(0, 418, W, 5, "#6c6a8a", sw=0)
    svg.rect(0, 0, W, H, svg.linear([(0, INK, 0.0), (0.7, INK, 0.0), (1, INK, 0.35)]), sw=0)


def night1(svg):
    """A quiet night over the roofs of the town, dark enough for white credits."""
    svg.rect(0, 0, W, H, svg.linear([(0, "#0b0e26"), (0.6, "#161a40"), (1, "#22255a")]), sw=0)
    # half the stars behind the credits' column are left out; the draw is seeded like every other
    thin = random.Random(22)
    stars(svg, 21, 150, y1=420, bright=0.8, avoid=lambda x, y: 150 < x < 620 and y < 420 and thin.random() < 0.5)
    moon(svg, 690, 86, 30)
    # thin clouds drifting past the moon
    for cx, cy, rx in ((640, 120, 90), (720, 140, 70), (90, 210, 120)):
        svg.ellipse(cx, cy, rx, 10, "#2b2f5e", sw=0, opacity=0.8)
    # far mountains; the tower's hill is dark now
    ridge(svg, [(-10, 420), (80, 384), (160, 360), (240, 376), (340, 396), (460, 372), (560, 392),
                (680, 366), (810, 396)], "#181a3e", sw=2)
    town_rooftops(svg, 41, 490, "#10112a", win_lit=0.12, hmin=30, hmax=80, winc=mix(GOLD, "#10112a", 0.3))
    svg.rect(0, 488, W, 60, "#0c0d22", sw=0)
    # the office building's lit window, the last light in the street
    svg.rect(612, 402, 120, 100, "#14152e", sw=2)
    svg.rect(630, 420, 40, 28, GOLD, sw=2)
    svg.rect(684, 420, 30, 28, shade(GOLD, 0.55), sw=2)
    svg.circle(650, 434, 50, svg.radial([(0, GOLD, 0.3), (1, GOLD, 0)]), sw=0)
    # a cat on the roof ridge, sitting under the moon
    svg.path("M 700 402 q -6 -18 4 -26 l -2 -10 6 6 6 0 6 -6 -1 10 q 8 8 2 26 z", "#0a0a18", sw=0)
    svg.path("M 714 402 q 18 2 14 -14", "none", stroke="#0a0a18", sw=3)


def flight(svg):
    """The car racing through the night town, the palace's black cars behind."""
    svg.rect(0, 0, W, 330, svg.linear([(0, SKY_TOP), (1, SKY_LOW)]), sw=0)
    stars(svg, 31, 40, y1=120)
    moon(svg, 640, 56, 18)
    # buildings rushing past, with signs streaking
    rng = random.Random(32)
    x = -20
    while x < 820:
        w = rng.randint(70, 140)
        h = rng.randint(120, 240)
        col = rng.choice(("#23244d", "#2a2a58", "#1f1f45"))
        svg.rect(x, 330 - h, w, h, col, sw=2)
        for wy in range(330 - h + 16, 310, 22):
            for wx in range(x + 10, x + w - 14, 22):
                if rng.random() < 0.35:
                    svg.rect(wx, wy, 12, 12, GOLD, sw=0, opacity=0.8)
        if rng.random() < 0.6:
            c = rng.choice((NEON, RED, "#3ad1c8", GOLD))
            sy = 330 - h + rng.randint(20, 80)
            svg.rect(x + 10, sy, w - 20, 20, shade(c, 0.3), stroke=c, sw=2, rx=4)
        x += w + rng.randint(-4, 10)
    # motion streaks over the street front
    for k in range(26):
        y = rng.randint(150, 330)
        x0 = rng.randint(-100, 760)
        c = rng.choice((GOLD, NEON, "#3ad1c8", WHITE))
        svg.rect(x0, y, rng.randint(60, 200), 2, c, sw=0, opacity=round(rng.uniform(0.25, 0.6), 2))
    # pavement and road
    svg.rect(0, 326, W, 22, "#3e3d5a", sw=2)
    svg.rect(0, 346, W, 200, ROAD, sw=2)
    for k in range(-1, 8):
        svg.rect(k * 130 + 20, 436, 70, 6, mix(ROAD, WHITE, 0.35), sw=0)
    # the pursuers: two black saloons, headlights glaring
    for (cx, cy, s) in ((-120, 420, 0.95), (-40, 380, 0.7)):
        svg.poly([(cx + 210 * s, cy - 28 * s), (cx + 700 * s, cy - 120 * s), (cx + 700 * s, cy + 60 * s)],
                 svg.linear([(0, "#fff6c8", 0.45), (1, "#fff6c8", 0)], 0, 0, 1, 0), sw=0)
        old_car(svg, cx, cy, s=s, body="#181520", lights=True)
        svg.circle(cx + 208 * s, cy - 44 * s, 26 * s, svg.radial([(0, WHITE, 0.9), (1, WHITE, 0)]), sw=0)
    # our car, leaning into the speed, dust and lines behind it
    svg.open(transform="rotate(-2 420 380)")
    old_car(svg, 320, 408, s=1.2, heads=3)
    svg.close()
    for k in range(7):
        y = 300 + k * 14
        svg.line([(180, y), (300 - k * 6, y)], stroke=WHITE, sw=2, opacity=0.6)
    # headlight beam of our car into the street ahead
    svg.poly([(580, 354), (800, 300), (800, 430)], svg.linear([(0, "#fff6c8", 0.5), (1, "#fff6c8", 0)], 0, 0, 1, 0),
             sw=0)
    svg.rect(0, 0, W, H, svg.linear([(0, INK, 0.0), (0.75, INK, 0.0), (1, INK, 0.35)]), sw=0)


def _road_curve(svg, d, w, fill, edge):
    svg.path(d, "none", stroke=INK, sw=w + 6)
    svg.path(d, "none", stroke=fill, sw=w)
    svg.path(d, "none", stroke=edge, sw=2, stroke_dasharray="14 14")


def flight2(svg):
    """Night, the winding road up through the woods; the tower glows on the summit."""
    svg.rect(0, 0, W, H, svg.linear([(0, "#10143a"), (0.5, SKY_LOW), (1, "#3a2f6e")]), sw=0)
    stars(svg, 41, 110, y1=260)
    moon(svg, 110, 70, 26)
    # the summit with the palace
    ridge(svg, [(-10, 320), (120, 290), (260, 262), (400, 236), (470, 228), (560, 240), (700, 270),
                (810, 290)], "#23204a", sw=3)
    svg.circle(470, 150, 150, svg.radial([(0, GOLD, 0.2), (1, GOLD, 0)]), sw=0)
    tower(svg, 470, 234, 80, 180, lit=0.9, scale=0.6, seed=9)
    # slope of the mountain and its dark woods
    ridge(svg, [(-10, 340), (150, 316), (330, 290), (520, 282), (700, 300), (810, 310)], "#1b1a3c", sw=3)
    pine_band(svg, 42, 312, 34, 30, 56, "#14142e", x0=-20, x1=820)
    svg.rect(0, 300, W, 250, "#15142f", sw=0)
    # the winding road, switchbacks climbing from the front to the trees
    road = "M -20 520 C 240 500, 720 480, 660 420 S 160 400, 190 350 S 560 330, 600 300"
    _road_curve(svg, road, 40, "#3b3a5e", "#8c8aa8")
    pine_band(svg, 43, 410, 10, 60, 90, "#101026", x0=-20, x1=140)
    pine_band(svg, 44, 400, 8, 60, 100, "#101026", x0=700, x1=820)
    pine_band(svg, 45, 548, 7, 110, 160, "#0c0b1e", x0=-40, x1=180)
    # the car on the middle bend, its beams cutting the dark
    svg.poly([(380, 404), (140, 360), (160, 430)],
             svg.linear([(0, "#fff6c8", 0.6), (1, "#fff6c8", 0)], 1, 0, 0, 0), sw=0)
    old_car(svg, 470, 418, s=0.45, heads=0, facing=-1)
    svg.circle(382, 398, 14, svg.radial([(0, WHITE, 0.9), (1, WHITE, 0)]), sw=0)
    # headlights of the pursuers far below, still coming
    svg.circle(60, 512, 20, svg.radial([(0, WHITE, 0.8), (1, WHITE, 0)]), sw=0)
    svg.circle(90, 510, 20, svg.radial([(0, WHITE, 0.8), (1, WHITE, 0)]), sw=0)
    vignette(svg, 0.5)


def palacefl1(svg):
    """On foot: an old stone stair through the trees, the tower looming huge above."""
    svg.rect(0, 0, W, H, svg.linear([(0, "#0f1236"), (0.6, SKY_LOW), (1, "#3c2f70")]), sw=0)
    stars(svg, 51, 90, y1=240)
    moon(svg, 590, 90, 40)
    # the tower, seen from below, huge and tilted in
    svg.circle(360, 160, 260, svg.radial([(0, GOLD, 0.16), (1, GOLD, 0)]), sw=0)
    tower(svg, 360, 340, 290, 290, lit=0.85, scale=1.0, seed=13)
    # woods on both sides
    svg.rect(0, 300, W, 250, "#15142f", sw=0)
    pine_band(svg, 52, 330, 10, 150, 230, "#121230", x0=-40, x1=170)
    pine_band(svg, 53, 330, 10, 150, 230, "#121230", x0=560, x1=840)
    # the stone stair, narrowing to the top
    svg.poly([(250, 548), (470, 548), (392, 300), (328, 300)], "#5a5878", sw=3)
    for k in range(22):
        t = k / 22
        y = 300 + (548 - 300) * (t ** 1.4)
        xl = 328 - (328 - 250) * (t ** 1.4)
        xr = 392 + (470 - 392) * (t ** 1.4)
        svg.line([(xl, y), (xr, y)], stroke=INK, sw=1.5 + 1.5 * t)
        svg.rect(xl, y, xr - xl, 3 + 4 * t, "#46445f", sw=0)
    # old stone lanterns along the stair, still lit
    for (x, y, s) in ((300, 360, 0.6), (420, 360, 0.6), (262, 430, 0.9), (458, 430, 0.9),
                      (200, 540, 1.4), (520, 540, 1.4)):
        stone_lantern(svg, x, y, s)
    pine_band(svg, 54, 560, 4, 200, 260, "#0b0b1f", x0=-60, x1=120)
    pine_band(svg, 55, 560, 4, 200, 260, "#0b0b1f", x0=620, x1=860)
    vignette(svg, 0.45)


def palace_doors(svg, x, y, w, h, open_=True, light=True):
    """The tall black double doors; open they spill golden light."""
    svg.rect(x - 16, y - 16, w + 32, h + 16, shade(GOLD, 0.2), sw=3)
    if open_:
        svg.rect(x, y, w, h, svg.linear([(0, "#fff1c0"), (0.6, GOLD), (1, shade(GOLD, 0.2))]), sw=3)
        # a glimpse of the hall: red carpet, chandelier sparkle
        svg.poly([(x + w * 0.35, y + h), (x + w * 0.65, y + h), (x + w * 0.55, y + h * 0.55),
                  (x + w * 0.45, y + h * 0.55)], RED, sw=2)
        from common import chandelier
        chandelier(svg, x + w / 2, y + h * 0.22, s=w / 300, glow=False)
        # the two leaves swung inwards
        svg.poly([(x, y), (x + w * 0.18, y + h * 0.06), (x + w * 0.18, y + h * 0.94), (x, y + h)],
                 PAL_BLACK, sw=3)
        svg.poly([(x + w, y), (x + w * 0.82, y + h * 0.06), (x + w * 0.82, y + h * 0.94), (x + w, y + h)],
                 PAL_BLACK, sw=3)
    else:
        svg.rect(x, y, w / 2, h, PAL_BLACK, sw=3)
        svg.rect(x + w / 2, y, w / 2, h, PAL_BLACK, sw=3)
        for k in (0, 1):
            dx = x + k * w / 2
            svg.rect(dx + 10, y + 14, w / 2 - 20, h * 0.38, "none", stroke=shade(GOLD, 0.4), sw=2)
            svg.rect(dx + 10, y + h * 0.5, w / 2 - 20, h * 0.44, "none", stroke=shade(GOLD, 0.4), sw=2)
        svg.circle(x + w / 2 - 9, y + h * 0.48, 5, shade(GOLD, 0.3), sw=2)
        svg.circle(x + w / 2 + 9, y + h * 0.48, 5, shade(GOLD, 0.3), sw=2)


def neon_sign(svg, cx, y, text, size, color=NEON, on=True, en=None):
    """A neon name on a black board sized for the Japanese text; en is the English
    name, made to fit the same board."""
    w = size * len(text) * 1.05 + 40
    svg.rect(cx - w / 2, y - size - 14, w, size + 30, PAL_BLACK, stroke=GOLD, sw=3, rx=10)
    # the neon tube's glow reaches past the letters' edge
    room = w - 52
    if on:
        svg.rect(cx - w / 2 - 30, y - size - 40, w + 60, size + 80,
                 svg.radial([(0, color, 0.45), (1, color, 0)]), sw=0)
        svg.words(cx, y, text, en, size, room=room, fill=tint(color, 0.55), stroke=color, sw=6)
    else:
        svg.words(cx, y, text, en, size, room=room, fill=shade(color, 0.55), stroke=INK, sw=4)


def palacefl2(svg):
    """The palace gate at night: doors open on gold, lanterns, neon, doormen."""
    svg.rect(0, 0, W, H, svg.linear([(0, "#0f1236"), (1, "#2b2f6b")]), sw=0)
    stars(svg, 61, 40, y1=80)
    # the wall of the tower's base, filling the picture
    svg.rect(-10, 16, 820, 444, PAL_BLACK, sw=3)
    svg.rect(-10, 6, 820, 14, shade(GOLD, 0.2), sw=3)
    for x in range(24, 800, 64):
        svg.line([(x, 20), (x, 460)], stroke="#2a2434", sw=2)
    # gold pillars framing the gate
    for px in (150, 536):
        svg.rect(px, 90, 34, 330, GOLD, sw=3)
        svg.rect(px + 22, 90, 12, 330, shade(GOLD, 0.25), sw=0)
        svg.rect(px - 8, 80, 50, 16, shade(GOLD, 0.1), sw=3)
        svg.rect(px - 8, 412, 50, 16, shade(GOLD, 0.1), sw=3)
    # lintel with carved dice
    svg.rect(140, 110, 440, 30, RED, sw=3)
    from common import dice_face
    for k, n in enumerate((1, 2, 3, 4, 5, 6)):
        dice_face(svg, 170 + k * 66, 112, 26, n, fill=tint(GOLD, 0.3), sw=2)
    palace_doors(svg, 240, 176, 240, 244, open_=True)
    # golden light pooling on the steps
    svg.poly([(240, 420), (480, 420), (640, 548), (80, 548)], svg.linear([(0, GOLD, 0.55), (1, GOLD, 0.05)]), sw=0)
    for k in range(5):
        y = 420 + k * 26
        svg.rect(200 - k * 30, y, 320 + k * 60, 26, mix("#3a3350", GOLD, 0.25 - k * 0.04), sw=2)
    # neon sign over the gate
    neon_sign(svg, 360, 72, "ダイスパレス", 44, en="DICE PALACE")
    # lanterns hanging beside the gate
    for x in (100, 620):
        red_lantern(svg, x, 200, 1.3)
        red_lantern(svg, x, 300, 1.0)
    people = people_module()
    # masked doormen on either side of the threshold
    svg.raw(people.figure("guard", 200, 262, scale=0.3, expr="normal", pose="stand"))
    svg.raw(people.figure("guard", 520, 262, scale=0.3, expr="normal", pose="stand", flip=True))
    vignette(svg, 0.4)


def palacefl9(svg):
    """Thrown out: the forecourt at the tower's foot, doors shut, lights going out."""
    svg.rect(0, 0, W, H, svg.linear([(0, "#0a0c26"), (1, "#22245a")]), sw=0)
    stars(svg, 91, 70, y1=200, bright=0.7)
    tower(svg, 360, 360, 420, 500, lit=0.12, scale=1.3, seed=17, neon_on=False)
    palace_doors(svg, 290, 250, 140, 110, open_=False)
    # the last windows blinking out: small puffs of dark
    svg.rect(0, 360, W, 200, "#1b1a30", sw=2)
    for k in range(4):
        y = 360 + k * 22
        svg.rect(250 - k * 40, y, 220 + k * 80, 22, "#2c2a40", sw=2)
    # flagstones of the forecourt
    for y in (470, 505, 540):
        svg.line([(0, y), (W, y)], stroke="#0f0e1c", sw=2)
    for x in range(-40, 840, 70):
        svg.line([(x, 448), (x - 40, 548)], stroke="#0f0e1c", sw=2)
    # unlit lanterns, still swaying
    for x in (110, 610):
        red_lantern(svg, x, 300, 1.2, lit=False)
    # a trail of dropped chips on the steps — all that was left of the night
    from common import chips
    chips(svg, 340, 470, 1, RED, r=7)
    chips(svg, 372, 486, 1, GOLD, r=7)
    vignette(svg, 0.6)


def palacefl10(svg):
    """The long walk down the dark mountain road, the town's lights far below."""
    svg.rect(0, 0, W, H, svg.linear([(0, "#0c0e26"), (0.55, "#1c1f48"), (1, "#121432")]), sw=0)
    # clouds hide the moon
    for (cx, cy, rx, ry) in ((160, 60, 240, 40), (560, 90, 300, 46), (380, 30, 200, 30)):
        svg.ellipse(cx, cy, rx, ry, "#22244e", sw=0)
    svg.ellipse(620, 70, 30, 30, MOON, sw=0, opacity=0.25)
    # the valley and the town's lights far below
    ridge(svg, [(-10, 250), (200, 262), (420, 248), (600, 258), (810, 244)], "#181a3c", sw=2)
    rng = random.Random(101)
    for _ in range(170):
        x = rng.uniform(120, 700)
        y = rng.uniform(262, 300) + abs(x - 410) * 0.04
        svg.circle(round(x, 1), round(y, 1), rng.choice((1, 1.3, 1.8)), rng.choice((GOLD, "#ffe3a0", WHITE)),
                   sw=0, opacity=round(rng.uniform(0.5, 1), 2))
    ridge(svg, [(-10, 300), (180, 312), (360, 296), (520, 320), (810, 304)], "#12132c", sw=2)
    # the road going down and away, with its guard rail
    road = "M 820 560 C 560 500, 120 470, 240 400 S 600 340, 440 300"
    _road_curve(svg, road, 70, "#2e2d48", "#6f6d88")
    for k in range(9):
        x = 660 - k * 60
        y = 510 - k * 14 + (k * k) * 0.8
        svg.rect(x, y - 26, 6, 26, "#8a8aa4", sw=1.5)
    svg.path("M 680 486 C 560 470, 300 450, 180 420", "none", stroke="#a9a8c0", sw=5)
    pine_band(svg, 102, 420, 8, 110, 170, "#0a0a1c", x0=-40, x1=150)
    pine_band(svg, 103, 360, 6, 90, 140, "#0a0a1c", x0=650, x1=840)
    # a single tired street lamp by the bend
    street_lamp(svg, 140, 250, 430)
    # light rain over everything
    for k in range(90):
        x = rng.uniform(-40, 800)
        y = rng.uniform(0, 540)
        svg.line([(x, y), (x - 6, y + 24)], stroke="#9fa6d8", sw=1, opacity=0.35)
    vignette(svg, 0.6)


def palacefl11(svg):
    """Dawn: walking home down the mountain, the tower fading like a ghost behind."""
    svg.rect(0, 0, W, H, svg.linear([(0, "#2b3a7a"), (0.35, "#7a6fb0"), (0.52, "#f0a58a"), (0.6, "#ffd9a0")]),
             sw=0)
    # sunrise over the sea beyond the town
    svg.circle(70, 300, 170, svg.radial([(0, "#fff4c8", 0.9), (0.3, "#ffd9a0", 0.5), (1, "#ffd9a0", 0)]), sw=0)
    svg.circle(70, 300, 40, "#fff4c8", sw=2)
    svg.rect(0, 300, W, 50, "#f6c5a0", sw=0)
    for k in range(6):
        svg.rect(-10 + k * 8, 308 + k * 6, 180 - k * 16, 3, "#fff4c8", sw=0, opacity=0.8)
    # the town, waking, roofs catching the first light
    town_rooftops(svg, 111, 352, "#9a7fa8", win_lit=0.0, hmin=10, hmax=34, x0=-10, x1=560)
    # the summit behind on the right: the tower, almost gone
    ridge(svg, [(380, 352), (500, 270), (620, 214), (700, 226), (810, 250)], "#7d6a9e", sw=3)
    svg.open(opacity=0.3)
    tower(svg, 620, 218, 100, 200, lit=0.2, scale=0.8, seed=19, neon_on=False)
    svg.close()
    # rays of the sun melting it away
    rng = random.Random(114)
    for _ in range(26):
        # motes of light drifting off as the tower dissolves
        x = rng.uniform(560, 720)
        y = rng.uniform(10, 200)
        svg.circle(round(x, 1), round(y, 1), rng.choice((1.5, 2, 3)), "#fff4c8", sw=0,
                   opacity=round(rng.uniform(0.4, 0.9), 2))
    ridge(svg, [(-10, 400), (200, 372), (420, 382), (620, 360), (810, 352)], "#54497a", sw=3)
    # the mountain road in the morning light
    road = "M -20 548 C 220 480, 560 470, 700 410 S 760 372, 820 370"
    _road_curve(svg, road, 80, "#8c7fa0", "#e8dcc8")
    pine_band(svg, 112, 560, 3, 170, 220, "#3c3560", x0=700, x1=860)
    pine_band(svg, 113, 410, 4, 60, 90, "#4a4172", x0=-40, x1=90)
    people = people_module()
    # walking home: the uncle with his golden dice back, the siblings cheering
    svg.raw(people.figure("sister", 190, 256, scale=0.42, expr="smile", pose="cheer"))
    svg.raw(people.figure("uncle", 320, 262, scale=0.42, expr="smile", pose="raise"))
    hx, hy = people.hand("uncle", 320, 262, scale=0.42, pose="raise", side=1)
    svg.circle(hx, hy - 14, 40, svg.radial([(0, "#fff4c8", 0.8), (1, "#fff4c8", 0)]), sw=0)
    svg.raw(people.golden_dice(hx, hy - 14, 22, angle=12))
    svg.raw(people.figure("brother", 460, 240, scale=0.45, expr="grin", pose="point"))
    # morning birds
    for (x, y) in ((300, 120), (330, 100), (352, 130)):
        svg.path("M%d %d q 6 -6 12 0 q 6 -6 12 0" % (x, y), "none", stroke=INK, sw=2)


def palacefl14(svg):
    """First light on the stone bridge from the palace's gate to the mountain road."""
    svg.rect(0, 0, W, H, svg.linear([(0, "#27316a"), (0.28, "#6a6aa8"), (0.46, "#e6a3a0"), (0.56, "#f6cfa6")]),
             sw=0)
    stars(svg, 141, 20, y1=90, bright=0.5)
    svg.circle(200, 290, 200, svg.radial([(0, "#fff4c8", 0.7), (1, "#fff4c8", 0)]), sw=0)
    # far mountains and the ravine's mist
    ridge(svg, [(-10, 300), (140, 262), (300, 286), (480, 250), (640, 280), (810, 262)], "#5a5890", sw=2)
    pine_band(svg, 142, 296, 22, 30, 54, "#46467a")
    svg.rect(0, 300, W, 250, svg.linear([(0, "#c8bde0"), (1, "#5e5890")]), sw=0)
    # cliffs at both ends of the bridge
    svg.poly([(-10, 280), (70, 290), (110, 360), (90, 560), (-10, 560)], "#3e3a66", sw=3)
    svg.poly([(560, 250), (810, 240), (810, 560), (600, 560), (590, 380)], "#3e3a66", sw=3)
    pine_band(svg, 143, 296, 3, 90, 130, "#2c2a50", x0=-30, x1=70)
    # the gate on the far cliff, its doors shut behind the three
    svg.rect(610, 70, 220, 190, PAL_BLACK, sw=3)
    svg.rect(600, 60, 240, 18, shade(GOLD, 0.2), sw=3)
    palace_doors(svg, 650, 130, 100, 130, open_=False)
    # the bridge: a stone deck on one great arch
    stone = "#9a93b4"
    svg.path("M 60 292 L 620 262 L 620 300 L 600 300 L 600 470 L 560 470 "
             "Q 340 240 130 470 L 90 470 L 90 330 L 60 330 Z", stone, sw=0)
    bridge_d = ("M 60 292 L 620 262 L 620 300 L 600 300 L 600 470 L 560 470 "
                "Q 340 240 130 470 L 90 470 L 90 330 L 60 330 Z")
    cid = svg.clip('<path d="%s"/>' % bridge_d)
    svg.open(clip_path=cid)
    # courses of dressed stone, pink where the dawn catches them
    for r, y in enumerate(range(318, 480, 18)):
        svg.line([(40, y), (640, y - 28)], stroke=shade(stone, 0.25), sw=1.5)
        for x in range(60 + (r % 2) * 22, 640, 44):
            svg.line([(x, y - (x - 40) * 28 / 600), (x, y - 18 - (x - 40) * 28 / 600)],
                     stroke=shade(stone, 0.25), sw=1.5)
    svg.rect(40, 230, 600, 260, svg.linear([(0, "#f3c6a0", 0.35), (1, "#f3c6a0", 0)], 1, 0, 0, 0), sw=0)
    svg.close()
    svg.path(bridge_d, "none", sw=3)
    svg.path("M 130 470 Q 340 240 560 470", "none", stroke=shade(stone, 0.35), sw=8)
    # ivy hanging from the parapet
    for x in (150, 190, 420):
        svg.path("M%d %d q 6 30 -4 60 q -6 20 4 40" % (x, 300 - (x - 60) * 30 / 560), "none",
                 stroke="#3f6a52", sw=4)
    for k in range(1, 12):
        x = 90 + k * 45
        svg.line([(x, 300 - (x - 60) * 30 / 560 + 4), (x, 316 - (x - 60) * 30 / 560)],
                 stroke=shade(stone, 0.3), sw=1.5)
    svg.line([(60, 312), (620, 282)], stroke=shade(stone, 0.3), sw=2)
    # parapet posts with lanterns just gone out, a thread of smoke from each
    for x in (110, 230, 350, 470, 590):
        y = 292 - (x - 60) * 30 / 560
        svg.rect(x - 7, y - 34, 14, 36, tint(stone, 0.15), sw=2)
        svg.rect(x - 11, y - 54, 22, 20, shade(RED, 0.4), sw=2)
        svg.path("M%d %d q -8 -14 0 -26 q 8 -12 -2 -26" % (x, y - 56), "none", stroke="#eeeaf8", sw=2,
                 opacity=0.7)
    svg.line([(60, 266), (620, 236)], stroke=tint(stone, 0.15), sw=5)
    people = people_module()
    # the three crossing towards the road, small against the morning
    for k, (who, ex) in enumerate((("brother", "grin"), ("sister", "smile"), ("uncle", "smile"))):
        x = 250 + k * 50
        y = 292 - (x - 60) * 30 / 560
        svg.raw(people.figure(who, x, y - 520 * 0.12, scale=0.12, expr=ex, pose="stand"))
    # mist rising out of the ravine in front of the arch's feet
    for (cx, cy, rx) in ((200, 470, 260), (520, 500, 300), (340, 540, 400)):
        svg.ellipse(cx, cy, rx, 40, "#d8d2ee", sw=0, opacity=0.6)


# The scenes with words in them: each has an English edition.
LETTERED = ("outside", "palacefl2")

SCENES = {
    "outside": outside,
    "night1": night1,
    "flight": flight,
    "flight2": flight2,
    "palacefl1": palacefl1,
    "palacefl2": palacefl2,
    "palacefl9": palacefl9,
    "palacefl10": palacefl10,
    "palacefl11": palacefl11,
    "palacefl14": palacefl14,
}
