"""Backdrops under the game's own panels: the character selection and the duel's stage.

Both lie under opaque panels (title strip, prompt, faces, boxes, rule cards), so they
keep their interest in the margins and stay calm where the panels sit.
"""


from common import (FELT, GOLD, INK, PAL_BLACK, RED, W, H, WHITE, WOOD, dice_face, light_cone, mix,
                    shade, tint, vignette, WAIST)

VELVET = mix(RED, PAL_BLACK, 0.35)


def curtain(svg, x0, x1, y0, y1, base, folds):
    """A velvet curtain: vertical folds in two tones with a soft sheen on each."""
    w = (x1 - x0) / folds
    for k in range(folds):
        x = x0 + k * w
        svg.rect(x, y0, w + 1, y1 - y0, base, sw=0)
        svg.rect(x + w * 0.55, y0, w * 0.45 + 1, y1 - y0, shade(base, 0.3), sw=0)
        svg.rect(x + w * 0.22, y0, w * 0.12, y1 - y0, tint(base, 0.12), sw=0)
        svg.line([(x, y0), (x, y1)], stroke=shade(base, 0.55), sw=2)


def valance(svg, y, base):
    """The scalloped pelmet with a gold fringe over the curtain."""
    svg.rect(-10, -10, 820, y + 10, base, sw=3)
    d = "M -10 %d " % y
    for k in range(12):
        x = -10 + k * 70
        d += "Q %d %d %d %d " % (x + 35, y + 36, x + 70, y)
    d += "L 810 -10 L -10 -10 Z"
    svg.path(d, base, sw=3)
    for k in range(12):
        x = -10 + k * 70
        svg.path("M %d %d Q %d %d %d %d" % (x, y, x + 35, y + 36, x + 70, y), "none", stroke=GOLD, sw=5)
        svg.circle(x + 35, y + 26, 6, GOLD, sw=2)


def chrselect(svg):
    """Backstage of the palace: red curtain, gold fringe, three soft spotlights."""
    curtain(svg, -10, 810, 0, 420, VELVET, 16)
    valance(svg, 24, shade(VELVET, 0.2))
    # a row of small gold dice embroidered along the curtain's hem
    for k in range(14):
        dice_face(svg, 14 + k * 56, 384, 22, k % 6 + 1, fill=GOLD, pip=VELVET, sw=1.5, rot=(-1) ** k * 10)
    # the stage floor in front of the curtain
    svg.rect(-10, 416, 820, 140, mix(WOOD, PAL_BLACK, 0.35), sw=3)
    for y in (444, 478, 516):
        svg.line([(-10, y), (810, y)], stroke=shade(WOOD, 0.6), sw=1.5)
    svg.rect(-10, 412, 820, 10, GOLD, sw=2)
    # three spotlights falling where the three faces stand
    for x in (210, 370, 530):
        light_cone(svg, x, -10, 40, x, 470, 210, color="#fff3c8", alpha=0.16)
        svg.ellipse(x, 470, 110, 22, svg.radial([(0, "#fff3c8", 0.5), (1, "#fff3c8", 0)]), sw=0)
    # footlights along the stage edge
    for x in range(30, 800, 70):
        svg.rect(x - 14, 526, 28, 14, PAL_BLACK, sw=2, rx=4)
        svg.ellipse(x, 526, 12, 4, "#fff3b0", sw=1)
        svg.circle(x, 520, 30, svg.radial([(0, "#fff3b0", 0.35), (1, "#fff3b0", 0)]), sw=0)
    vignette(svg, 0.55)


def throne(svg, cx, top, bottom, w, color):
    """A high-backed chair for a duelist; its face panel covers the middle."""
    svg.rect(cx - w / 2 - 8, top - 8, w + 16, bottom - top + 16, GOLD, sw=3, rx=w * 0.3)
    svg.rect(cx - w / 2, top, w, bottom - top, color, sw=3, rx=w * 0.26)
    for k in range(4):
        for j in range(6):
            svg.circle(cx - w * 0.3 + k * w * 0.2, top + 30 + j * (bottom - top - 50) / 5, 2.5, GOLD, sw=0)
    svg.circle(cx, top - 8, 12, GOLD, sw=2.5)
    svg.rect(cx - w / 2 - 18, bottom - 10, w + 36, 20, shade(color, 0.3), sw=3, rx=6)
    svg.rect(cx - w / 2 - 10, bottom + 10, 12, 50, GOLD, sw=2)
    svg.rect(cx + w / 2 - 2, bottom + 10, 12, 50, GOLD, sw=2)


def stage1(svg):
    """The top floor: a dark hall, one white spotlight on the round table of boxes."""
    svg.rect(0, 0, W, H, mix(PAL_BLACK, INK, 0.4), sw=0)
    # a dim hall behind: tall curtains and pillars lost in the dark
    curtain(svg, -10, 810, 0, 340, mix(VELVET, PAL_BLACK, 0.72), 14)
    for x in (40, 690):
        svg.rect(x - 18, 0, 36, 340, mix(GOLD, PAL_BLACK, 0.72), sw=3)
    svg.rect(-10, 334, 820, 8, mix(GOLD, PAL_BLACK, 0.45), sw=2)
    # the floor: a great dice-pip mosaic in the dark
    svg.rect(-10, 340, 820, 220, mix(PAL_BLACK, WAIST, 0.15), sw=2)
    for r in range(4):
        y = 356 + r * 48
        for k in range(-1, 12):
            x = k * 76 + (38 if r % 2 else 0) - 20 + (r * 10)
            svg.ellipse(x, y, 8 + r * 3, 3 + r, mix(PAL_BLACK, WAIST, 0.55), sw=0)
    # the spotlight from above onto the table
    svg.rect(-10, -10, 820, 570, svg.radial([(0.2, INK, 0.0), (1, INK, 0.7)], cx=0.46, cy=0.5, r=0.65), sw=0)
    light_cone(svg, 362, -20, 70, 362, 290, 440, color="#fffbe6", alpha=0.22)
    # the duelists' high-backed chairs where the face panels stand
    throne(svg, 106, 170, 350, 132, mix(RED, PAL_BLACK, 0.3))
    throne(svg, 622, 170, 350, 132, mix(WAIST, PAL_BLACK, 0.2))
    # the round table on one heavy foot: gold rim, dark felt, its shadow pooled under it
    svg.ellipse(362, 440, 230, 46, INK, sw=0, opacity=0.6)
    svg.path("M 300 452 Q 362 430 424 452 L 424 462 Q 362 476 300 462 Z", shade(GOLD, 0.3), sw=3)
    svg.path("M 338 330 L 386 330 L 378 448 L 346 448 Z", shade(WOOD, 0.55), sw=3)
    svg.path("M 126 284 L 126 306 Q 362 420 598 306 L 598 284 Z", shade(WOOD, 0.45), sw=3)
    svg.path("M 126 300 Q 362 412 598 300", "none", stroke=GOLD, sw=3)
    svg.ellipse(362, 284, 236, 104, GOLD, sw=3)
    svg.ellipse(362, 280, 224, 96, mix(FELT, PAL_BLACK, 0.35), sw=3)
    svg.ellipse(362, 280, 200, 84, "none", stroke=shade(GOLD, 0.2), sw=2, stroke_dasharray="10 8")
    # the pool of light on the felt
    svg.ellipse(362, 274, 200, 84, svg.radial([(0, "#fffbe6", 0.3), (0.7, "#fffbe6", 0.1), (1, "#fffbe6", 0)]),
                sw=0)
    # the lamp itself, high over the judgement panel
    svg.circle(362, 6, 60, svg.radial([(0, WHITE, 0.9), (0.4, WHITE, 0.3), (1, WHITE, 0)]), sw=0)
    svg.rect(336, -10, 52, 22, PAL_BLACK, sw=3, rx=6)
    vignette(svg, 0.35)


SCENES = {
    "chrselect": chrselect,
    "stage1": stage1,
}
