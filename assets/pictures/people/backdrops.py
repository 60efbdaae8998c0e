"""Backdrops of the pictures where the cast appears: the master's hall on the top
floor, the vault under the tower, the old temple behind it, the dawn outside, the
office at night and a casino floor."""

import random

import scene
from scene import INK, GOLD, RED, NEON, WOOD, PALACE, f, mix, shade, tint

W, H = 800, 544

HALL_MOODS = {
    # wall top, wall bottom, curtain, glow
    "violet": ("#0c0914", "#241a34", "#6d1a2c", NEON),
    "red": ("#12060a", "#3a0f1a", "#8a1a2c", "#ff4a5a"),
    "dim": ("#07060b", "#15111d", "#4a1422", "#6a3a9a"),
    "gold": ("#120d08", "#33261a", "#7a1c2c", GOLD),
}


def hall(pic, mood="violet", emblem=True, spot=(400, 300, 150), seed=3):
    """The top floor: a dark hall with curtains, a neon dice emblem on the back wall,
    a dark floor and one white spotlight (spot = centre x, floor y, half width)."""
    top, low, curtain, glow = HALL_MOODS[mood]
    g = pic.gradient("linear", [(0, top), (1, low)])
    pic.rect(0, 0, W, H, "url(#%s)" % g)
    # pillars of the back wall
    for x in (120, 260, 540, 680):
        pic.add('<rect x="%d" y="40" width="34" height="340" fill="%s" stroke="%s" stroke-width="2"/>'
                '<rect x="%d" y="40" width="34" height="10" fill="%s"/>'
                '<rect x="%d" y="370" width="34" height="10" fill="%s"/>'
                % (x - 17, mix(PALACE, low, 0.3), INK, x - 17, shade(GOLD, 0.45), x - 17,
                   shade(GOLD, 0.45)))
    if emblem:
        eg = pic.gradient("radial", [(0, glow, 0.45), (1, glow, 0)])
        pic.add('<circle cx="400" cy="120" r="120" fill="url(#%s)"/>' % eg)
        pic.add('<g transform="translate(400,120) rotate(12)" fill="none" stroke="%s" '
                'stroke-width="5" stroke-linejoin="round" opacity="0.9">'
                '<rect x="-46" y="-46" width="92" height="92" rx="14"/>'
                '<circle cx="-22" cy="-22" r="7" fill="%s"/><circle cx="22" cy="22" r="7" fill="%s"/>'
                '<circle cx="0" cy="0" r="7" fill="%s"/><circle cx="22" cy="-22" r="7" fill="%s"/>'
                '<circle cx="-22" cy="22" r="7" fill="%s"/></g>'
                % (tint(glow, 0.3), glow, glow, glow, glow, glow))
    # floor
    fg = pic.gradient("linear", [(0, shade(low, 0.2)), (1, "#050308")])
    pic.rect(0, 380, W, 164, "url(#%s)" % fg)
    pic.add('<path d="M0,380 L800,380" stroke="%s" stroke-width="3"/>' % shade(GOLD, 0.5))
    for i in range(-6, 7):
        pic.add('<path d="M%s,380 L%s,544" stroke="%s" stroke-width="1.5" opacity="0.5"/>'
                % (f(400 + i * 70), f(400 + i * 190), shade(low, 0.5)))
    # curtains at both sides
    for side in (-1, 1):
        x0 = 0 if side < 0 else W
        d = ("M%s,0 L%s,0 Q%s,180 %s,430 L%s,430 Z"
             % (x0, x0 - side * 120, x0 - side * 70, x0 - side * 36, x0))
        pic.add('<path d="%s" fill="%s" stroke="%s" stroke-width="3"/>' % (d, curtain, INK))
        for k in (30, 60, 90):
            pic.add('<path d="M%s,0 Q%s,200 %s,430" fill="none" stroke="%s" stroke-width="3"/>'
                    % (x0 - side * k, x0 - side * k * 0.7, x0 - side * k * 0.35, shade(curtain, 0.4)))
        pic.add('<path d="M%s,0 L%s,0 L%s,30 Q%s,50 %s,30 Z" fill="%s" stroke="%s" stroke-width="2"/>'
                % (x0, x0 - side * 150, x0 - side * 150, x0 - side * 75, x0, shade(GOLD, 0.2), INK))
    pic.add(scene.stars(seed, 0))
    if spot:
        sx, sy, sw = spot
        pic.add(scene.spotlight(pic, sx, -10, sy, sw * 0.25, sw, 0.28))


def boxes_on_table(cx, cy, k=1.0, states=None, lw=3):
    """Six treasure boxes in two rows of three standing on the table top centred on
    (cx, cy). states: six states, back row first."""
    states = states or ["closed"] * 6
    out = []
    for row in range(2):
        for col in range(3):
            i = row * 3 + col
            x = cx + (col - 1) * 78 * k * (1 + row * 0.12)
            y = cy - 14 * k + row * 34 * k
            w = 56 * k * (1 + row * 0.12)
            out.append(scene.treasure_box(x, y, w, states[i], lw))
    return "".join(out)


def table_with_boxes(pic, cx=400, cy=330, k=1.0, states=None):
    pic.add(scene.round_table(cx, cy, 230 * k, 64 * k))
    pic.add(boxes_on_table(cx, cy, k, states, 3 if k > 0.7 else 2))


def vault(pic, seed=5, door=False):
    """Under the tower: a stone vault lit gold, shelves and heaps of winnings."""
    g = pic.gradient("linear", [(0, "#2a1c12"), (0.6, "#5a3f22"), (1, "#6e4e28")])
    pic.rect(0, 0, W, H, "url(#%s)" % g)
    rnd = random.Random(seed)
    # stone blocks
    for row in range(9):
        y = row * 44
        off = 40 if row % 2 else 0
        for col in range(-1, 11):
            x = col * 86 + off
            pic.add('<rect x="%d" y="%d" width="84" height="42" rx="4" fill="%s" '
                    'stroke="#1a1423" stroke-width="1.5" opacity="0.55"/>'
                    % (x, y, rnd.choice(("#4a3522", "#54402a", "#443020"))))
    # arches
    for ax in (150, 400, 650):
        pic.add('<path d="M%d,400 L%d,130 Q%d,40 %d,130 L%d,400" fill="#1d140c" '
                'stroke="%s" stroke-width="3"/>' % (ax - 90, ax - 90, ax, ax + 90, ax + 90, INK))
    glow = pic.gradient("radial", [(0, "#ffd36a", 0.6), (1, "#ffd36a", 0)])
    pic.add('<ellipse cx="400" cy="300" rx="420" ry="260" fill="url(#%s)"/>' % glow)
    # floor
    pic.add('<rect x="0" y="390" width="800" height="154" fill="#3a2816"/>'
            '<path d="M0,390 L800,390" stroke="%s" stroke-width="3"/>' % INK)
    # shelves of treasures in the arches
    for ax in (150, 650):
        for sy in (200, 290):
            pic.add('<rect x="%d" y="%d" width="170" height="10" fill="%s" stroke="%s" stroke-width="2"/>'
                    % (ax - 85, sy, WOOD, INK))
            for i in range(5):
                x = ax - 70 + i * 34
                kind = rnd.randrange(4)
                if kind == 0:   # goblet
                    pic.add('<path d="M%d,%d l-10,-26 h20 z M%d,%d v-4 h-8 h16" fill="%s" '
                            'stroke="%s" stroke-width="2"/>' % (x, sy - 4, x, sy, GOLD, INK))
                elif kind == 1:  # jewel
                    pic.add('<path d="M%d,%d l-10,-12 l5,-8 h10 l5,8 z" fill="%s" stroke="%s" '
                            'stroke-width="2"/>' % (x, sy, rnd.choice(("#d8324a", "#3aa0e0", "#4ad07a")), INK))
                elif kind == 2:  # coin stack
                    for j in range(4):
                        pic.add('<ellipse cx="%d" cy="%d" rx="10" ry="4" fill="%s" stroke="%s" '
                                'stroke-width="1.5"/>' % (x, sy - 3 - j * 5, GOLD, INK))
                else:  # small chest
                    pic.add(scene.treasure_box(x, sy, 26, "closed", 1.5))
    if door:
        # the round vault door standing open at the left
        pic.add('<ellipse cx="70" cy="250" rx="60" ry="170" fill="#8a8c98" stroke="%s" stroke-width="4"/>'
                '<ellipse cx="70" cy="250" rx="40" ry="130" fill="#a4a6b2" stroke="%s" stroke-width="2"/>'
                % (INK, INK))


def temple_outside(pic, seed=8, dawn=0.0):
    """The old mountain temple at night (dawn > 0 lifts the sky toward first light)."""
    top = mix("#141a3a", "#3a2f6b", dawn)
    low = mix("#2b2f6b", "#e59a6a", dawn)
    g = pic.gradient("linear", [(0, top), (1, low)])
    pic.rect(0, 0, W, H, "url(#%s)" % g)
    pic.add(scene.stars(seed, int(70 * (1 - dawn)), 0, 0, 800, 260))
    if dawn == 0:
        pic.add(scene.moon(640, 80, 34, True, top))
    else:   # the moon going pale and low as the night ends
        pic.add('<circle cx="660" cy="%s" r="30" fill="%s" opacity="%s"/>'
                % (f(80 + 120 * dawn), scene.MOON, f(1 - dawn)))
    # dark trees
    rnd = random.Random(seed)
    for i in range(18):
        x = i * 48 + rnd.uniform(-10, 10)
        h = rnd.uniform(140, 220)
        pic.add('<path d="M%s,330 L%s,%s L%s,330 Z" fill="%s"/>'
                % (f(x - 40), f(x), f(330 - h), f(x + 40), mix("#0c1024", low, 0.15)))
    pic.rect(0, 328, W, 216, mix("#101426", low, 0.1))
    # the temple hall
    wood = "#5a3a24"
    pic.add('<rect x="220" y="210" width="360" height="150" fill="%s" stroke="%s" stroke-width="3"/>'
            % (shade(wood, 0.2), INK))
    for x in (240, 320, 400, 480, 560):
        pic.add('<rect x="%d" y="210" width="16" height="150" fill="%s" stroke="%s" stroke-width="2"/>'
                % (x - 8, "#7a2a22", INK))
    for x in (280, 360, 440, 520):
        pic.add('<rect x="%d" y="236" width="56" height="110" fill="%s" stroke="%s" stroke-width="2"/>'
                % (x - 28, mix("#e9dcc0", "#ffd36a", 0.3) if dawn == 0 else "#e9dcc0", INK))
        for k in range(1, 4):
            pic.add('<path d="M%d,%d h56" stroke="%s" stroke-width="1.5"/>' % (x - 28, 236 + k * 27, shade(wood)))
        pic.add('<path d="M%d,236 v110" stroke="%s" stroke-width="1.5"/>' % (x, shade(wood)))
    # curved roof
    pic.add('<path d="M160,222 Q230,200 260,150 L400,96 L540,150 Q570,200 640,222 Q600,206 400,196 '
            'Q200,206 160,222 Z" fill="#2a2630" stroke="%s" stroke-width="3"/>' % INK)
    pic.add('<path d="M262,150 L538,150" stroke="%s" stroke-width="2"/>' % INK)
    pic.add('<path d="M380,100 L420,100" stroke="%s" stroke-width="5"/>' % GOLD)
    # steps
    for i in range(4):
        pic.add('<rect x="%d" y="%d" width="%d" height="12" fill="#6a6a70" stroke="%s" stroke-width="2"/>'
                % (330 - i * 14, 360 + i * 12, 140 + i * 28, INK))
    # stone lanterns
    for x in (150, 650):
        pic.add('<path d="M%d,400 h36 v-10 h-10 v-50 h12 l-12,-16 h-16 l-12,16 h12 v50 h-10 z" '
                'fill="#7a7a80" stroke="%s" stroke-width="3"/>' % (x - 18, INK))
        pic.add('<rect x="%d" y="336" width="16" height="14" fill="#ffd36a"/>' % (x - 8))


def dawn(pic, t=0.5, seed=11):
    """Mountains at sunrise; t from 0 (first light) to 1 (sun up)."""
    top = mix("#2b2f6b", "#6a8ad0", t)
    mid = mix("#b04c8a", "#f0a070", t)
    low = mix("#f08a5a", "#ffe0a0", t)
    g = pic.gradient("linear", [(0, top), (0.55, mid), (1, low)])
    pic.rect(0, 0, W, H, "url(#%s)" % g)
    pic.add(scene.stars(seed, int(30 * (1 - t)), 0, 0, 800, 140, 0.6))
    sy = 330 - 90 * t
    sg = pic.gradient("radial", [(0, "#fff3c0", 0.9), (1, "#fff3c0", 0)])
    pic.add('<circle cx="560" cy="%s" r="160" fill="url(#%s)"/>' % (f(sy), sg))
    pic.add('<circle cx="560" cy="%s" r="42" fill="#fff1b8"/>' % f(sy))
    for i, (c, base, amp) in enumerate((("#7a5a8a", 300, 60), ("#5a4270", 340, 50), ("#3a2c50", 390, 40))):
        rnd = random.Random(seed + i)
        pts = ["0,%d" % (base + 20)]
        x = 0
        while x < 820:
            x += rnd.randint(60, 130)
            pts.append("%d,%d" % (x, base - rnd.randint(0, amp)))
        pts += ["800,544", "0,544"]
        pic.add('<polygon points="%s" fill="%s" stroke="%s" stroke-width="2"/>'
                % (" ".join(pts), mix(c, low, 0.2 * t), INK))


def office_night(pic):
    """The siblings' shabby office at night, lamp off, moon through the window."""
    pic.rect(0, 0, W, H, "#2a2a3e")
    pic.add('<rect x="440" y="60" width="240" height="200" fill="#141a3a" stroke="%s" stroke-width="4"/>'
            % INK)
    pic.add(scene.moon(620, 110, 24, False))
    pic.add(scene.stars(21, 20, 446, 66, 674, 254))
    pic.add('<path d="M560,60 V260 M440,160 H680" stroke="%s" stroke-width="6"/>' % shade(WOOD, 0.3))
    mg = pic.gradient("linear", [(0, "#8ab0ff", 0.25), (1, "#8ab0ff", 0)], x1=0, y1=0, x2=-0.3, y2=1)
    pic.add('<path d="M440,260 L680,260 L560,544 L200,544 Z" fill="url(#%s)"/>' % mg)
    pic.rect(0, 380, W, 164, "#3a3040")
    pic.add('<path d="M0,380 H800" stroke="%s" stroke-width="3"/>' % INK)


def casino_floor(pic, seed=13):
    """A floor of the palace seen at working hours: gold-and-red, tables, lamps."""
    g = pic.gradient("linear", [(0, "#3a0f1a"), (1, "#7a2030")])
    pic.rect(0, 0, W, H, "url(#%s)" % g)
    for x in range(0, 800, 100):
        pic.add('<rect x="%d" y="0" width="12" height="380" fill="%s"/>' % (x + 44, shade(GOLD, 0.35)))
    for x in (150, 400, 650):
        lg = pic.gradient("radial", [(0, "#ffd36a", 0.6), (1, "#ffd36a", 0)])
        pic.add('<circle cx="%d" cy="60" r="90" fill="url(#%s)"/>' % (x, lg))
        pic.add('<path d="M%d,0 V30" stroke="%s" stroke-width="2"/>'
                '<path d="M%d,30 h40 l-10,24 h-20 z" fill="%s" stroke="%s" stroke-width="2"/>'
                % (x, INK, x - 20, GOLD, INK))
    pic.rect(0, 380, W, 164, "#5a1420")
    pic.add('<path d="M0,380 H800" stroke="%s" stroke-width="3"/>' % INK)
    for i in range(9):
        pic.add('<path d="M%d,380 L%d,544" stroke="%s" stroke-width="2" opacity="0.5"/>'
                % (i * 100, i * 100 - 200 + i * 50, shade(RED, 0.5)))
