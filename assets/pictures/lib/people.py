"""The cast of the game as SVG fragments (standard library only).

    import sys; sys.path.insert(0, "<repo>/assets/pictures/lib")
    import people
    svg_fragment = people.figure("brother", x, y, scale=0.8, expr="smile",
                                 pose="point", crop="half", flip=False)

figure(who, x, y, scale=1.0, expr="normal", pose="stand", crop="full",
       flip=False, back=False) -> str
    who   : "brother" (悠斗), "sister" (美咲), "uncle" (源蔵), "master" (ギャンブラー),
            "spirit" (the master's true form: white robes, no monocle),
            "dealer" (white half-mask, red waistcoat, gold bow tie),
            "guard" (big, black suit, white full mask)
    x, y  : where the CENTRE OF THE FACE goes, in the picture's pixels.
    scale : 1.0 makes the head about 80 px wide; the full figure is then about
            560 px tall (head top y-60 to soles y+520; the master is 12 % taller).
            Handy sizes: bust portrait 1.0-1.4, half figure 0.8-1.1, full 0.3-0.8.
    expr  : "normal", "smile" (eyes closed, happy), "grin" (winning, confident),
            "angry", "shocked" (losing), "worried", "sad" (teary),
            "doubt" (one eyebrow raised).
            Aliases: "win" = "grin", "lose" = "shocked".
    pose  : "stand" (arms down), "point" (one arm points to the viewer's right),
            "open" (open palm held out, explaining or welcoming), "cheer" (both
            arms up), "raise" (right-hand arm raised high, e.g. holding a prize),
            "hold" (both hands in front of the chest), "hip" (hands on hips),
            "think" (hand at the chin), "bow" (hand on the chest, other arm out),
            "laugh" (hand at the mouth), "fold" (arms folded), "self" (points at
            himself), "spread" (both arms spread wide), "finger" (one finger up).
    crop  : "bust" (cut straight at y+185), "half" (cut at y+300), "full",
            "fade" (melts away from y+120 to y+196, for the spirit).
            The cut edge has no outline: put it below the picture's edge or
            behind something, never floating in the air.
    flip  : mirror left/right (points to the viewer's left).
    back  : seen from behind (walking away); expr is ignored.

hand(who, x, y, scale=1.0, pose="stand", flip=False, side=1) -> (px, py)
    Where the hand on `side` (+1 = viewer's right before flipping, -1 = left)
    is in picture pixels, to place a prop (the golden dice...) into it.

golden_dice(x, y, size, angle=0, face=5) -> str
    The golden dice of the story, a small gold cube seen slightly from above.

Shorthands: brother(x, y, **kw), sister(...), uncle(...), master(...),
dealer(...), guard(...).

Every fragment is self-contained (no gradients or ids other than a private
clip path or fade mask, so fragments can be pasted into any document).
Outlines are drawn in ink #1a1423, 3 px wide at the picture's scale (2 px for
small figures).
"""

import math

from palette import INK, WHITE, mix  # noqa: F401


def shade(c, t=0.3):
    return mix(c, INK, t)


def tint(c, t=0.35):
    return mix(c, WHITE, t)


SKIN, SKIN_SH = "#f6d2b4", "#e2ab8c"
PALE, PALE_SH = "#f1e4ea", "#d3bfcc"
GOLD, GOLD_SH = "#e8b63a", "#b8861c"
RED = "#b3263a"

# Everything a character is made of.
CAST = {
    "brother": dict(size=1.0, W=60, skin=SKIN, skin_sh=SKIN_SH, hair="#4a2c1d",
                    iris="#7a4322", eyes="big", top="#c8352e", sleeve="#c8352e",
                    legs="#3f5f8f", shoes="#f2efe8", glove=None),
    "sister": dict(size=0.94, W=54, skin=SKIN, skin_sh=SKIN_SH, hair="#2b2636",
                   iris="#4a3a78", eyes="big", top="#23305e", sleeve="#23305e",
                   legs=SKIN, shoes="#5a3a28", glove=None),
    "uncle": dict(size=1.0, W=66, skin=SKIN, skin_sh=SKIN_SH, hair="#bdbbb5",
                  iris="#3a2a20", eyes="dot", top="#7b5236", sleeve="#7b5236",
                  legs="#5b5a52", shoes="#4a3226", glove=None),
    "master": dict(size=1.12, W=58, skin=PALE, skin_sh=PALE_SH, hair="#d7d9e4",
                   iris="#8a3fb8", eyes="narrow", top="#16121c", sleeve="#16121c",
                   legs="#16121c", shoes="#0e0b12", glove="#f8f6f0"),
    "dealer": dict(size=1.04, W=62, skin=SKIN, skin_sh=SKIN_SH, hair="#1e1a26",
                   iris="#2a2030", eyes="mask", top="#23202b", sleeve="#23202b",
                   legs="#23202b", shoes="#0e0b12", glove="#f8f6f0",
                   mask="#f2efe8", trim=GOLD),
    "guard": dict(size=1.1, W=72, skin=SKIN, skin_sh=SKIN_SH, hair="#1e1a26",
                  iris="#2a2030", eyes="mask", top="#1c1922", sleeve="#1c1922",
                  legs="#1c1922", shoes="#0e0b12", glove=None,
                  mask="#f2efe8", trim="#9a98a6", full_mask=True),
    # the master's true form: the old god of the temple in white robes
    "spirit": dict(size=1.12, W=62, skin=PALE, skin_sh=PALE_SH, hair="#e4e6f0",
                   iris="#c08ae0", eyes="narrow", top="#f4f0e6", sleeve="#f4f0e6",
                   legs="#f4f0e6", shoes="#d8d2c4", glove=None, look="master",
                   monocle=False),
}

# How far below the face centre each crop cuts, in the figure's own units.
CROPS = {"bust": 185, "half": 300}
# Where the "fade" crop starts and ends melting away.
FADE = (120, 196)

ALIASES = {"win": "grin", "winning": "grin", "lose": "shocked", "losing": "shocked"}

_clip_counter = [0]


def _f(v):
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def _pts(*p):
    return " ".join("%s,%s" % (_f(a), _f(b)) for a, b in p)


class _Pen:
    """Collects elements drawn in the figure's own coordinates."""

    def __init__(self, lw):
        self.lw = lw
        self.out = []

    def path(self, d, fill, lw=None, extra=""):
        w = self.lw if lw is None else lw
        stroke = 'stroke="%s" stroke-width="%s"' % (INK, _f(w)) if w else 'stroke="none"'
        self.out.append('<path d="%s" fill="%s" %s stroke-linejoin="round" '
                        'stroke-linecap="round"%s/>' % (d, fill, stroke, extra))

    def line(self, d, colour=INK, lw=None, extra=""):
        w = self.lw * 0.6 if lw is None else lw
        self.out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" '
                        'stroke-linejoin="round" stroke-linecap="round"%s/>'
                        % (d, colour, _f(w), extra))

    def ellipse(self, cx, cy, rx, ry, fill, lw=None, extra=""):
        w = self.lw if lw is None else lw
        stroke = 'stroke="%s" stroke-width="%s"' % (INK, _f(w)) if w else 'stroke="none"'
        self.out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" %s%s/>'
                        % (_f(cx), _f(cy), _f(rx), _f(ry), fill, stroke, extra))

    def ring(self, cx, cy, r, colour, lw):
        self.out.append('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" '
                        'stroke-width="%s"/>' % (_f(cx), _f(cy), _f(r), colour, _f(lw)))

    def tube(self, pts, width, colour):
        """A limb: a thick rounded stroke with an ink rim."""
        d = "M" + " L".join("%s,%s" % (_f(a), _f(b)) for a, b in pts)
        for w, c in ((width + 2 * self.lw, INK), (width, colour)):
            self.out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" '
                            'stroke-linejoin="round" stroke-linecap="round"/>'
                            % (d, c, _f(w)))

    def raw(self, s):
        self.out.append(s)


# ---------------------------------------------------------------- arms

def _arm_points(pose, s, W):
    """Shoulder, elbow and hand of the arm on side s (-1 viewer's left, +1 right)."""
    sh = (s * (W - 8), 92)
    down = [sh, (s * (W + 6), 178), (s * (W + 2), 262)]
    table = {
        "stand": (down, down),
        "point": (down, [sh, (s * (W + 62), 104), (s * (W + 138), 84)]),
        "open": (down, [sh, (s * (W + 40), 160), (s * (W + 96), 136)]),
        "cheer": ([sh, (s * (W + 34), 20), (s * (W + 30), -70)],
                  [sh, (s * (W + 34), 20), (s * (W + 30), -70)]),
        "raise": (down, [sh, (s * (W + 26), 14), (s * (W + 14), -84)]),
        "hold": ([sh, (s * (W + 12), 178), (s * 14, 158)],
                 [sh, (s * (W + 12), 178), (s * 14, 158)]),
        "hip": ([sh, (s * (W + 36), 176), (s * (W - 8), 246)],
                [sh, (s * (W + 36), 176), (s * (W - 8), 246)]),
        "think": (down, [sh, (s * (W + 18), 176), (s * 12, 60)]),
        "bow": ([sh, (s * (W + 30), 160), (s * (W + 74), 204)],
                [sh, (s * (W + 12), 176), (-4 * s, 118)]),
        "laugh": (down, [sh, (s * (W + 18), 170), (s * 18, 38)]),
        "fold": ([sh, (s * (W + 8), 172), (-s * (W - 24), 150)],
                 [sh, (s * (W + 8), 172), (-s * (W - 24), 150)]),
        "self": (down, [sh, (s * (W + 44), 178), (s * 10, 118)]),
        "spread": ([sh, (s * (W + 50), 118), (s * (W + 112), 92)],
                   [sh, (s * (W + 50), 118), (s * (W + 112), 92)]),
        "finger": (down, [sh, (s * (W + 36), 178), (s * (W + 26), 58)]),
    }
    left, right = table.get(pose, table["stand"])
    return left if s < 0 else right


def _hand(pen, c, pose, pts, s):
    hx, hy = pts[-1]
    ex, ey = pts[-2]
    col = c["glove"] or c["skin"]
    ang = math.atan2(hy - ey, hx - ex)
    if pose in ("point", "self", "finger") and s > 0:
        fx, fy = hx + math.cos(ang) * 22, hy + math.sin(ang) * 22
        pen.tube([(hx, hy), (fx, fy)], 7, col)
        pen.ellipse(hx, hy, 12, 11, col)
    elif (pose == "open" and s > 0) or pose == "spread":
        if s < 0:
            pen.path("M%s,%s q-6,-20 -30,-16 q-6,4 2,10 q10,10 26,12 z" % (_f(hx + 10), _f(hy + 2)), col)
            pen.ellipse(hx, hy, 11, 10, col)
            return
        pen.path("M%s,%s q6,-20 30,-16 q6,4 -2,10 q-10,10 -26,12 z" % (_f(hx - 10), _f(hy + 2)), col)
        pen.ellipse(hx, hy, 11, 10, col)
    else:
        pen.ellipse(hx, hy, 12, 12, col)


def hand(who, x, y, scale=1.0, pose="stand", flip=False, side=1):
    c = CAST[who]
    k = scale * c["size"]
    hx, hy = _arm_points(pose, side, c["W"])[-1]
    if pose == "point" and side > 0:
        hx += 14
    if pose == "finger" and side > 0:
        hy -= 14
    if flip:
        hx = -hx
    return (x + hx * k, y + hy * k)


# ---------------------------------------------------------------- bodies

def _torso_path(W, bottom=292, belly=0):
    return ("M-16,54 Q-%(a)s,58 -%(W)s,96 L-%(w)s,240 L-%(h)s,%(b)s L%(h)s,%(b)s "
            "L%(w)s,240 L%(W)s,96 Q%(a)s,58 16,54 Z"
            % dict(W=W, a=W - 6, w=W - 10 + belly, h=W - 8 + belly * 0.6, b=bottom))


def _legs(pen, c, who):
    lc = c["legs"]
    if who == "sister":
        pen.tube([(-18, 330), (-20, 470)], 26, SKIN)
        pen.tube([(18, 330), (20, 470)], 26, SKIN)
        pen.tube([(-20, 462), (-21, 498)], 27, "#f2f0ea")
        pen.tube([(20, 462), (21, 498)], 27, "#f2f0ea")
    else:
        pen.tube([(-24, 280), (-26, 496)], 38, lc)
        pen.tube([(24, 280), (26, 496)], 38, lc)
        pen.line("M-8,300 L-14,490 M8,300 L14,490", shade(lc, 0.35), pen.lw * 0.5)
    for s in (-1, 1):
        sx = s * 28
        pen.path("M%s,492 q%s,-4 %s,6 q2,14 -4,18 l-%s,0 q-6,-8 0,-24 z"
                 % (_f(sx - s * 16), s * 14, s * 22, 0) if False else
                 "M%s,490 L%s,490 Q%s,494 %s,508 Q%s,518 %s,518 L%s,518 Q%s,510 %s,490 Z"
                 % (_f(sx - 14), _f(sx + 8), _f(sx + 24), _f(sx + 26), _f(sx + 26),
                    _f(sx + 16), _f(sx - 16), _f(sx - 18), _f(sx - 14)), c["shoes"])
        if who == "brother":
            pen.line("M%s,512 L%s,512" % (_f(sx - 14), _f(sx + 22)), "#c8352e", pen.lw * 0.8)


def _body(pen, c, who, pose):
    W = c["W"]
    lw = pen.lw
    if who == "master":
        # tails of the coat behind the legs
        pen.path("M-%s,230 L-%s,430 L-6,400 L6,400 L%s,430 L%s,230 Z"
                 % (W - 6, W + 4, W + 4, W - 6), "#16121c")
        pen.line("M-%s,250 L-%s,420 M%s,250 L%s,420" % (W - 16, W - 8, W - 16, W - 8),
                 "#2e2639", lw * 0.6)
    if who == "spirit":
        _robe(pen, c)
        return
    _legs(pen, c, who)
    if who == "brother":
        pen.path("M-46,250 L-50,300 L50,300 L46,250 Z", c["legs"])          # jeans top
        pen.path(_torso_path(W, 276), c["top"])                            # jacket
        pen.path("M%s,96 L%s,276 L%s,276 L%s,240 Z" % (W, W - 8, W - 22, W - 12),
                 shade(c["top"]), 0)
        pen.path("M-16,54 L16,54 L28,276 L-28,276 Z", "#f7f4ee")            # T-shirt
        pen.path("M-16,54 Q0,74 16,54", SKIN, lw * 0.7)
        pen.line("M-17,58 L-30,276 M17,58 L30,276", INK, lw * 0.9)
        pen.path("M-16,52 L-36,60 L-30,112 L-20,72 Z", shade(c["top"], 0.15))  # collar
        pen.path("M16,52 L36,60 L30,112 L20,72 Z", shade(c["top"], 0.15))
        pen.line("M-%s,262 L-30,262 M30,262 L%s,262" % (W - 8, W - 8), INK, lw * 0.6)
        pen.line("M-48,292 L48,292", INK, lw * 0.5)
    elif who == "sister":
        pen.path("M-52,232 L-70,336 Q0,350 70,336 L52,232 Z", "#8d8f9a")      # skirt
        pen.line("M-30,236 L-40,340 M-10,238 L-12,344 M10,238 L12,344 M30,236 L40,340",
                 "#6b6d78", lw * 0.6)
        pen.path(_torso_path(W, 240), c["top"])
        pen.path("M%s,96 L%s,240 L%s,240 L%s,150 Z" % (W, W - 10, W - 22, W - 14),
                 shade(c["top"]), 0)
        # sailor collar
        pen.path("M-16,52 Q-48,60 -%s,100 L-24,104 L0,150 L24,104 L%s,100 Q48,60 16,52 "
                 "L0,118 Z" % (W - 2, W - 2), "#2d3d75")
        pen.line("M-%s,94 L-26,98 L0,140 L26,98 L%s,94" % (W - 10, W - 10), "#f2f0ea", lw * 0.7)
        pen.path("M-16,54 L0,118 L16,54 Q0,62 -16,54 Z", SKIN, lw * 0.7)
        pen.path("M-12,128 L12,128 L4,142 L12,176 L0,170 L-12,176 L-4,142 Z", "#c8352e",
                 lw * 0.8)                                                   # scarf
        pen.line("M-%s,230 L%s,230" % (W - 10, W - 10), INK, lw * 0.6)
    elif who == "uncle":
        pen.path("M-46,262 L-50,300 L50,300 L46,262 Z", c["legs"])
        pen.path(_torso_path(W, 280, belly=10), c["top"])
        pen.path("M%s,96 L%s,280 L%s,280 L%s,200 Z" % (W, W - 2, W - 16, W - 8),
                 shade(c["top"]), 0)
        pen.path("M-16,54 L16,54 L22,120 L0,160 L-22,120 Z", "#eae6d8")
        pen.path("M-16,54 L-4,72 L-20,84 Z M16,54 L4,72 L20,84 Z", "#f6f3ea", lw * 0.7)
        pen.path("M-4,74 L4,74 L6,130 L0,140 L-6,130 Z", "#5f7f5a", lw * 0.7)  # tie
        pen.line("M-22,120 L-4,280 M22,120 L4,280", INK, lw * 0.8)
        for yy in (170, 205, 240):
            pen.ellipse(10 - (yy - 120) * 0.05, yy, 4, 4, "#d9c49a", lw * 0.5)
        pen.line("M-60,250 Q-40,244 -20,252", shade(c["top"], 0.4), lw * 0.5)
    elif who == "master":
        pen.path("M-44,262 L-46,300 L46,300 L44,262 Z", c["legs"])
        pen.path(_torso_path(W, 272), c["top"])
        pen.path("M-16,54 L16,54 L34,250 L0,268 L-34,250 Z", "#5b2a7a")      # waistcoat
        pen.path("M-14,54 L14,54 L8,120 L0,126 L-8,120 Z", "#f4f2f6", lw * 0.7)
        pen.path("M-12,62 L12,62 L6,96 L0,102 L-6,96 Z", "#ece8f2", lw * 0.6)  # cravat
        for yy in (140, 175, 210):
            pen.ellipse(0, yy, 3.5, 3.5, GOLD, lw * 0.4)
        pen.line("M-26,170 Q-6,190 0,175", GOLD, lw * 0.5)                    # watch chain
        # lapels of the tailcoat
        pen.path("M-16,54 L-40,70 L-26,120 L-36,140 L-24,250 L-34,250 Z", "#2e2639", lw * 0.8)
        pen.path("M16,54 L40,70 L26,120 L36,140 L24,250 L34,250 Z", "#2e2639", lw * 0.8)
        pen.raw(golden_dice_local(0, 84, 16, 14, 5, lw * 0.6))
        pen.line("M-10,58 L-3,76 M10,58 L3,76", GOLD, lw * 0.5)
    else:  # dealer, guard
        pen.path("M-48,262 L-50,300 L50,300 L48,262 Z", c["legs"])
        pen.path(_torso_path(W, 280), c["top"])
        if who == "dealer":
            pen.path("M-16,54 L16,54 L34,256 L0,270 L-34,256 Z", RED)
            pen.path("M-14,54 L14,54 L8,140 L0,150 L-8,140 Z", "#f4f2f6", lw * 0.7)
            pen.path("M-14,62 L0,70 L14,62 L14,80 L0,72 L-14,80 Z", GOLD, lw * 0.6)
            for yy in (160, 195, 230):
                pen.ellipse(0, yy, 3.5, 3.5, GOLD, lw * 0.4)
        else:
            pen.path("M-14,54 L14,54 L10,200 L0,210 L-10,200 Z", "#2a2535", lw * 0.7)
            pen.path("M-4,64 L4,64 L6,180 L0,190 L-6,180 Z", RED, lw * 0.6)
            pen.ellipse(-36, 60, 4, 6, "#2a2535", lw * 0.5)  # earpiece wire
        pen.path("M-16,54 L-42,72 L-24,200 L-34,210 Z", "#322c3c", lw * 0.8)
        pen.path("M16,54 L42,72 L24,200 L34,210 Z", "#322c3c", lw * 0.8)


def _robe(pen, c):
    """Old white robes down to the feet, crossed at the chest, a violet sash."""
    W = c["W"]
    lw = pen.lw
    white, fold = c["top"], shade(c["top"], 0.18)
    pen.path("M-%s,230 L-%s,512 Q0,526 %s,512 L%s,230 Z" % (W - 8, W + 26, W + 26, W - 8), white)
    pen.line("M-20,260 L-30,510 M12,262 L18,512 M40,250 L62,506", fold, lw * 0.6)
    pen.path(_torso_path(W, 262), white)
    pen.path("M%s,96 L%s,262 L%s,262 L%s,150 Z" % (W, W - 8, W - 20, W - 12), fold, 0)
    pen.path("M-16,54 L16,54 L0,120 Z", c["skin"], lw * 0.7)
    pen.line("M-16,54 L14,160 M16,54 L-4,128", INK, lw * 0.8)
    pen.path("M-%s,200 L%s,200 L%s,236 L-%s,236 Z" % (W - 10, W - 10, W - 10, W - 10),
             "#7a4aa0", lw * 0.8)
    pen.path("M6,236 L20,300 L2,296 Z M10,236 L34,292 L24,298 Z", "#7a4aa0", lw * 0.6)


# ---------------------------------------------------------------- heads

FACE = ("M-37,-10 C-37,-52 37,-52 37,-10 C37,22 20,46 0,49 C-20,46 -37,22 -37,-10 Z")
FACE_LONG = ("M-35,-10 C-35,-54 35,-54 35,-10 C35,26 18,52 0,56 C-18,52 -35,26 -35,-10 Z")


def _back_hair(pen, c, who):
    h = c["hair"]
    if who == "brother":
        pen.path("M-42,10 L-56,-6 L-48,-20 L-62,-38 L-42,-46 L-48,-68 L-24,-60 L-16,-82 "
                 "L2,-64 L18,-84 L26,-60 L48,-70 L42,-46 L62,-40 L48,-20 L56,-6 L42,10 Z", h)
    elif who == "sister":
        pen.path("M10,-52 C50,-70 78,-40 70,10 C64,60 74,120 58,190 C48,150 40,100 38,60 "
                 "C34,20 30,-20 10,-30 Z", h)                               # ponytail
        pen.line("M40,-30 C58,20 54,80 58,160", tint(h, 0.2), pen.lw * 0.6)
        pen.path("M-44,-6 C-48,-50 -20,-60 0,-60 C20,-60 48,-50 44,-6 L40,30 L-40,30 Z", h)
    elif who == "uncle":
        pass
    elif who == "master":
        pen.path("M-46,0 C-52,-50 -20,-64 0,-64 C20,-64 52,-50 46,0 C52,80 64,150 60,200 "
                 "L-60,200 C-64,150 -52,80 -46,0 Z", h)
        pen.line("M-40,40 C-46,100 -50,150 -48,190 M40,40 C46,100 50,150 48,190",
                 shade(h, 0.25), pen.lw * 0.6)
    else:
        pen.path("M-40,-4 C-44,-48 -20,-58 0,-58 C20,-58 44,-48 40,-4 Z", h)


def _front_hair(pen, c, who):
    h = c["hair"]
    lw = pen.lw
    if who == "brother":
        pen.path("M-41,2 C-46,-40 -24,-58 0,-58 C24,-58 46,-40 41,2 L34,-16 L30,-2 L20,-24 "
                 "L10,-4 L2,-26 L-8,-6 L-16,-26 L-24,-6 L-30,-20 L-36,-4 Z", h)
        pen.line("M-20,-46 L-10,-34 M6,-50 L14,-38", tint(h, 0.25), lw * 0.6)
    elif who == "sister":
        pen.path("M-41,4 C-46,-44 -20,-60 2,-60 C28,-60 46,-44 41,4 L36,-18 L30,-8 L24,-30 "
                 "L12,-16 L4,-34 L-6,-16 L-16,-32 L-24,-12 L-32,-24 L-36,-6 Z", h)
        pen.path("M-40,-6 C-46,20 -44,44 -38,62 C-34,40 -32,20 -32,-2 Z", h, lw * 0.8)
        pen.path("M40,-6 C46,20 44,44 38,62 C34,40 32,20 32,-2 Z", h, lw * 0.8)
        pen.line("M-14,-50 C-6,-54 6,-54 14,-50", tint(h, 0.3), lw * 0.6)
        # the yellow ribbon on the ponytail
        pen.path("M12,-58 L-6,-76 L-2,-52 Z", "#f2c830", lw * 0.8)
        pen.path("M22,-56 L40,-78 L36,-50 Z", "#f2c830", lw * 0.8)
        pen.ellipse(17, -57, 7, 6, "#e0b020", lw * 0.8)
    elif who == "uncle":
        pen.path("M-38,-14 C-46,-4 -44,18 -38,24 L-32,8 Z", h, lw * 0.8)
        pen.path("M38,-14 C46,-4 44,18 38,24 L32,8 Z", h, lw * 0.8)
        pen.line("M-8,-44 C-2,-50 4,-50 10,-44", shade(SKIN_SH, 0.1), lw * 0.5)
    elif who == "master":
        pen.path("M-39,20 C-48,-44 -16,-62 0,-58 C16,-62 48,-44 39,20 C36,-6 28,-26 16,-34 "
                 "C10,-30 4,-36 0,-48 C-4,-36 -10,-30 -16,-34 C-28,-26 -36,-6 -39,20 Z", h)
        pen.path("M-30,-28 C-40,0 -40,40 -34,70 C-30,40 -28,10 -22,-20 Z", h, lw * 0.8)
        pen.line("M-22,-46 C-14,-40 -8,-40 -4,-46 M6,-46 C12,-40 20,-40 26,-44",
                 tint(h, 0.5), lw * 0.6)
    else:
        pen.path("M-39,-6 C-44,-46 -18,-58 2,-58 C26,-58 44,-44 39,-6 C30,-30 10,-40 -6,-38 "
                 "C-20,-34 -32,-22 -39,-6 Z", h)
        pen.line("M-16,-44 C0,-50 16,-48 28,-40", tint(h, 0.2), lw * 0.6)


def _brows(pen, expr, y=-12, thick=1.0, colour=INK):
    w = pen.lw * thick
    if expr == "angry":
        d = "M-28,%s L-8,%s M28,%s L8,%s" % (y - 8, y + 2, y - 8, y + 2)
    elif expr in ("worried", "sad"):
        d = "M-28,%s L-8,%s M28,%s L8,%s" % (y + 2, y - 6, y + 2, y - 6)
    elif expr == "shocked":
        d = "M-28,%s Q-18,%s -8,%s M28,%s Q18,%s 8,%s" % (y - 4, y - 12, y - 6,
                                                        y - 4, y - 12, y - 6)
    elif expr == "grin":
        d = "M-28,%s Q-18,%s -8,%s M28,%s Q18,%s 8,%s" % (y - 2, y - 8, y - 2,
                                                        y - 6, y - 8, y)
    elif expr == "doubt":
        d = "M-28,%s L-8,%s M28,%s Q18,%s 8,%s" % (y + 1, y + 3, y - 6, y - 16, y - 8)
    else:
        d = "M-28,%s Q-18,%s -8,%s M28,%s Q18,%s 8,%s" % (y - 1, y - 6, y - 1,
                                                        y - 1, y - 6, y - 1)
    pen.line(d, colour, w)


def _eyes_big(pen, expr, iris):
    lw = pen.lw
    for s in (-1, 1):
        cx = s * 16
        if expr == "smile":
            pen.line("M%s,8 Q%s,-2 %s,8" % (cx - 9, cx, cx + 9), INK, lw * 1.1)
            continue
        if expr == "sad":
            pen.path("M%s,6 Q%s,14 %s,6 Q%s,18 %s,6 Z" % (cx - 9, cx, cx + 9, cx, cx - 9),
                     "#ffffff", lw * 0.6)
            pen.ellipse(cx, 10, 5, 4, iris, 0)
            pen.line("M%s,5 Q%s,2 %s,5" % (cx - 10, cx, cx + 10), INK, lw * 1.1)
            pen.path("M%s,18 q-4,10 0,14 q4,-4 0,-14 z" % (cx - s * 4), "#9fd4f0", lw * 0.4)
            continue
        top = {"grin": 2, "angry": 2, "shocked": -6}.get(expr, -4)
        pen.path("M%s,8 C%s,%s %s,%s %s,8 C%s,22 %s,22 %s,8 Z"
                 % (cx - 9, cx - 8, top, cx + 8, top, cx + 9, cx + 7, cx - 7, cx - 9),
                 "#ffffff", lw * 0.5)
        if expr == "shocked":
            pen.ellipse(cx, 10, 2.5, 2.5, INK, 0)
        else:
            pen.ellipse(cx, 11, 6, 8 if expr not in ("grin", "angry") else 6.5, iris, 0)
            pen.ellipse(cx, 12, 3, 4, INK, 0)
            pen.ellipse(cx - 2, 8, 2, 2, "#ffffff", 0)
        # upper lid
        if expr == "angry":
            pen.line("M%s,%s L%s,%s" % (cx - 10 * s, 0, cx + 10 * s, 6), INK, lw * 1.2)
        else:
            pen.line("M%s,8 C%s,%s %s,%s %s,8" % (cx - 10, cx - 8, top - 1, cx + 8, top - 1,
                                                  cx + 10), INK, lw * 1.2)


def _eyes_narrow(pen, expr, iris):
    lw = pen.lw
    for s in (-1, 1):
        cx = s * 15
        if expr == "smile":
            pen.line("M%s,8 Q%s,0 %s,8" % (cx - 9, cx, cx + 9), INK, lw)
            continue
        if expr == "shocked":
            pen.ellipse(cx, 8, 8, 8, "#ffffff", lw * 0.6)
            pen.ellipse(cx, 8, 2, 2, INK, 0)
            continue
        h = {"angry": 3, "grin": 4, "worried": 6, "sad": 4}.get(expr, 5)
        pen.path("M%s,8 Q%s,%s %s,8 Q%s,%s %s,8 Z" % (cx - 10, cx, 8 - h * 1.4, cx + 10,
                                                      cx, 8 + h, cx - 10), "#ffffff", lw * 0.5)
        pen.ellipse(cx + (2 if expr == "grin" else 0), 8, 4, min(h, 4.5), iris, 0)
        pen.ellipse(cx + (2 if expr == "grin" else 0), 8, 1.8, 2, INK, 0)
        if expr == "angry":
            pen.line("M%s,%s L%s,%s" % (cx - 11 * s, 1, cx + 11 * s, 7), INK, lw * 1.1)
        else:
            pen.line("M%s,8 Q%s,%s %s,7" % (cx - 11, cx, 8 - h * 1.5, cx + 11), INK, lw * 1.1)


def _eyes_dot(pen, expr):
    lw = pen.lw
    for s in (-1, 1):
        cx = s * 16
        if expr in ("smile", "grin"):
            pen.line("M%s,9 Q%s,2 %s,9" % (cx - 5, cx, cx + 5), INK, lw * 0.8)
        elif expr == "shocked":
            pen.ellipse(cx, 7, 5, 6, "#ffffff", lw * 0.5)
            pen.ellipse(cx, 7, 1.6, 1.6, INK, 0)
        elif expr == "sad":
            pen.line("M%s,8 Q%s,12 %s,8" % (cx - 5, cx, cx + 5), INK, lw * 0.8)
        else:
            pen.ellipse(cx, 8, 2.6, 3.4, INK, 0)


def _mouth(pen, expr, who, y=30):
    lw = pen.lw
    if who == "master":
        if expr == "grin":
            pen.path("M-14,%s Q2,%s 18,%s Q4,%s -14,%s Z" % (y - 2, y + 4, y - 8, y + 12, y - 2),
                     "#ffffff", lw * 0.7)
            return
        if expr == "smile":
            pen.line("M-12,%s Q0,%s 14,%s" % (y - 2, y + 4, y - 4), INK, lw * 0.7)
            return
    if expr == "normal":
        pen.line("M-7,%s Q0,%s 7,%s" % (y, y + 3, y), INK, lw * 0.7)
    elif expr == "smile":
        pen.path("M-12,%s Q0,%s 12,%s Q0,%s -12,%s Z" % (y - 3, y + 1, y - 3, y + 14, y - 3),
                 "#a8323a", lw * 0.7)
        pen.path("M-6,%s Q0,%s 6,%s Q0,%s -6,%s Z" % (y + 6, y + 3, y + 6, y + 10, y + 6),
                 "#e07a7a", 0)
    elif expr == "grin":
        pen.path("M-16,%s Q0,%s 16,%s Q0,%s -16,%s Z" % (y - 4, y, y - 4, y + 16, y - 4),
                 "#ffffff", lw * 0.7)
        pen.line("M-15,%s Q0,%s 15,%s" % (y + 1, y + 5, y + 1), INK, lw * 0.4)
    elif expr == "angry":
        pen.path("M-12,%s Q0,%s 12,%s L10,%s Q0,%s -10,%s Z" % (y + 2, y - 6, y + 2, y + 8,
                                                              y + 4, y + 8),
                 "#ffffff", lw * 0.7)
        pen.line("M-10,%s L10,%s" % (y + 4, y + 4), INK, lw * 0.4)
    elif expr == "shocked":
        pen.ellipse(0, y + 4, 7, 10, "#7a2030", lw * 0.7)
    elif expr == "worried":
        pen.line("M-9,%s Q-4,%s 0,%s Q4,%s 9,%s" % (y + 2, y - 2, y + 1, y + 4, y), INK, lw * 0.7)
    elif expr == "doubt":
        pen.line("M-9,%s L4,%s Q9,%s 11,%s" % (y + 1, y, y - 1, y - 4), INK, lw * 0.7)
    elif expr == "sad":
        pen.line("M-8,%s Q0,%s 8,%s" % (y + 4, y - 2, y + 4), INK, lw * 0.7)


def _marks(pen, expr):
    lw = pen.lw
    if expr == "angry":
        pen.line("M34,-44 q4,8 12,6 M40,-52 q4,8 12,6 M38,-40 q-2,-8 6,-14 M46,-44 q-2,-8 6,-14",
                 "#d0283a", lw * 0.9)
    elif expr == "shocked":
        pen.line("M-20,-32 L-20,-18 M-10,-34 L-10,-16 M0,-34 L0,-16 M10,-34 L10,-16 "
                 "M20,-32 L20,-18", "#5b6fd0", lw * 0.7, ' opacity="0.8"')
        pen.path("M44,-14 q-8,14 0,18 q8,-4 0,-18 z", "#9fd4f0", lw * 0.5)
        pen.path("M-46,0 q-6,10 0,13 q6,-3 0,-13 z", "#9fd4f0", lw * 0.5)
    elif expr == "worried":
        pen.path("M42,-12 q-7,12 0,16 q7,-4 0,-16 z", "#9fd4f0", lw * 0.5)
    elif expr in ("smile", "grin"):
        pen.ellipse(-24, 22, 7, 3.5, "#f0a0a0", 0, ' opacity="0.7"')
        pen.ellipse(24, 22, 7, 3.5, "#f0a0a0", 0, ' opacity="0.7"')


def _head(pen, c, who, expr):
    lw = pen.lw
    pen.path("M-12,36 L-12,62 L12,62 L12,36 Z", c["skin_sh"])                     # neck
    for s in (-1, 1):
        pen.ellipse(s * 37, 4, 7, 11, c["skin"], lw * 0.8)
    pen.path(FACE_LONG if who == "master" else FACE, c["skin"])
    pen.path("M-34,8 C-32,30 -18,44 0,48 C-14,40 -26,28 -30,6 Z", c["skin_sh"], 0)  # cheek shade
    pen.line("M-1,16 L2,20", c["skin_sh"] if who != "master" else shade(c["skin_sh"], 0.2),
             lw * 0.8)                                                              # nose
    style = c["eyes"]
    mouth_y = 30 if who != "master" else 33
    if style == "big":
        _brows(pen, expr, -12, 1.0, shade(c["hair"], 0.2))
        _eyes_big(pen, expr, c["iris"])
        _mouth(pen, expr, who, mouth_y)
    elif style == "narrow":
        _brows(pen, expr, -10, 0.9, shade(c["hair"], 0.4))
        _eyes_narrow(pen, expr, c["iris"])
        _mouth(pen, expr, who, mouth_y)
    elif style == "dot":
        _eyes_dot(pen, expr)
        _brows(pen, expr, -8, 2.2, "#9a9892")
        # moustache over the mouth
        _mouth(pen, expr, who, 32)
        pen.path("M0,22 C-8,18 -20,20 -24,30 C-16,28 -8,30 0,27 C8,30 16,28 24,30 "
                 "C20,20 8,18 0,22 Z", "#a8a6a0", lw * 0.7)
    else:  # masked
        _mouth(pen, expr, who, mouth_y)
    _front_hair(pen, c, who)
    if style == "dot":
        for s in (-1, 1):
            pen.ellipse(s * 16, 7, 12, 11, "#dfeaf2", lw * 0.8, ' fill-opacity="0.35"')
        pen.line("M-4,6 L4,6", INK, lw * 0.8)
    if who == "master" and c.get("monocle", True):
        if expr == "shocked":   # the monocle pops out
            pen.ellipse(30, 40, 11, 11, "none", lw * 0.9)
            pen.ring(30, 40, 9.5, GOLD, lw * 0.7)
            pen.line("M40,44 C52,60 46,76 42,86", GOLD, lw * 0.5)
        else:
            pen.ellipse(15, 8, 12, 12, "#e8eef8", lw * 0.9, ' fill-opacity="0.3"')
            pen.ring(15, 8, 10.5, GOLD, lw * 0.7)
            pen.line("M27,10 C38,30 40,52 34,70", GOLD, lw * 0.5)
    if style == "mask" and c.get("full_mask"):
        # a plain white mask over the whole face, dark slits for the eyes and mouth
        mc = c["mask"]
        pen.path("M-36,-26 C-20,-34 20,-34 36,-26 C37,22 20,46 0,49 C-20,46 -37,22 -36,-26 Z", mc)
        pen.path("M-34,8 C-32,30 -18,44 0,46 C-14,38 -26,26 -30,6 Z", shade(mc, 0.12), 0)
        drop = 5 if expr == "angry" else 0   # inner corners pulled down in anger
        for s in (-1, 1):
            outer, inner = s * 25, s * 7
            pen.path("M%s,4 L%s,%s L%s,%s L%s,10 Z" % (outer, inner, 4 + drop, inner, 10 + drop, outer),
                     INK, lw * 0.5)
        pen.line("M-10,32 L10,32" if expr not in ("shocked", "grin") else "M-8,30 L8,30 L6,36 L-6,36 Z",
                 INK, lw * 0.9)
        pen.line("M0,-24 L0,-10", c["trim"], lw * 0.6)
    elif style == "mask":
        mc, tc = c["mask"], c["trim"]
        pen.path("M-40,-14 C-30,-20 -12,-16 0,-8 C12,-16 30,-20 40,-14 C42,4 34,20 16,20 "
                 "C8,20 4,14 0,12 C-4,14 -8,20 -16,20 C-34,20 -42,4 -40,-14 Z", mc)
        pen.line("M-38,-12 C-28,-17 -12,-13 0,-6 C12,-13 28,-17 38,-12", tc, lw * 0.8)
        for s in (-1, 1):
            cx = s * 17
            tilt = {"angry": 3, "shocked": -3}.get(expr, 0)
            pen.path("M%s,%s Q%s,0 %s,%s Q%s,12 %s,%s Z"
                     % (cx - 10, 6 + s * -tilt if expr == "angry" else 6, cx, cx + 10,
                        6 + s * tilt if expr == "angry" else 6, cx, cx - 10,
                        6 + s * -tilt if expr == "angry" else 6), INK, lw * 0.6)
            if expr == "shocked":
                pen.ellipse(cx, 6, 2.4, 2.4, "#ffffff", 0)
            else:
                pen.ellipse(cx + 2, 5, 1.6, 1.6, "#ffffff", 0)
        pen.ellipse(0, -8, 4, 4, tc, lw * 0.5)
    _marks(pen, expr)


def _back_view(pen, c, who):
    """Head seen from behind."""
    h = c["hair"]
    pen.path("M-12,36 L-12,62 L12,62 L12,36 Z", c["skin_sh"])
    for s in (-1, 1):
        pen.ellipse(s * 37, 4, 7, 11, c["skin"], pen.lw * 0.8)
    if who == "brother":
        _back_hair(pen, c, who)
        pen.path("M-40,20 C-46,-40 -24,-58 0,-58 C24,-58 46,-40 40,20 L30,40 L20,28 L10,44 "
                 "L0,30 L-10,44 L-20,28 L-30,40 Z", h)
    elif who == "sister":
        pen.path("M-42,30 C-48,-44 -20,-60 0,-60 C20,-60 48,-44 42,30 C30,44 -30,44 -42,30 Z", h)
        pen.path("M-6,-52 C-30,-30 -24,40 -14,190 C0,150 10,80 10,-40 Z", h)   # ponytail
        pen.path("M-14,-58 L-34,-76 L-30,-48 Z", "#f2c830", pen.lw * 0.8)
        pen.path("M-2,-58 L18,-78 L14,-50 Z", "#f2c830", pen.lw * 0.8)
        pen.ellipse(-8, -56, 7, 6, "#e0b020", pen.lw * 0.8)
    elif who == "uncle":
        pen.path(FACE, c["skin"])
        pen.path("M-38,-16 C-40,20 -30,36 0,40 C30,36 40,20 38,-16 C20,0 -20,0 -38,-16 Z", h)
    elif who == "master":
        pen.path("M-44,0 C-50,-50 -20,-64 0,-64 C20,-64 50,-50 44,0 C48,60 42,130 30,176 "
                 "L0,166 L-30,176 C-42,130 -48,60 -44,0 Z", h)
        pen.line("M-20,-30 C-24,40 -20,120 -14,166 M16,-30 C22,40 20,120 14,166",
                 shade(h, 0.25), pen.lw * 0.6)
    else:
        pen.path("M-40,20 C-46,-46 -20,-58 0,-58 C20,-58 46,-46 40,20 C30,40 -30,40 -40,20 Z", h)


def _body_back(pen, c, who):
    W = c["W"]
    _legs(pen, c, who)
    if who == "sister":
        pen.path("M-52,232 L-70,336 Q0,350 70,336 L52,232 Z", "#8d8f9a")
        pen.line("M-30,236 L-40,340 M-10,238 L-12,344 M10,238 L12,344 M30,236 L40,340",
                 "#6b6d78", pen.lw * 0.6)
        pen.path(_torso_path(W, 240), c["top"])
        pen.path("M-%s,60 L%s,60 L%s,140 L-%s,140 Z" % (W - 8, W - 8, W - 14, W - 14), "#2d3d75")
        pen.line("M-%s,130 L%s,130" % (W - 16, W - 16), "#f2f0ea", pen.lw * 0.7)
    else:
        if who in ("brother", "uncle"):
            pen.path("M-46,250 L-50,300 L50,300 L46,250 Z", c["legs"])
        pen.path(_torso_path(W, 276 if who != "uncle" else 280), c["top"])
        seam = shade(c["top"], 0.4) if who != "master" else "#3a3046"
        pen.line("M0,70 L0,270", seam, pen.lw * 0.6)
        if who == "master":
            pen.line("M-%s,100 L-%s,236 M%s,100 L%s,236" % (W - 8, W - 12, W - 8, W - 12),
                     "#3a3046", pen.lw * 0.6)


# ---------------------------------------------------------------- assembly

def figure(who, x, y, scale=1.0, expr="normal", pose="stand", crop="full", flip=False,
           back=False):
    c = CAST[who]
    expr = ALIASES.get(expr, expr)
    k = scale * c["size"]
    px = 3.0 if k >= 0.55 else 2.0
    pen = _Pen(px / k)
    W = c["W"]
    if back:
        if who == "master":   # the tails of the coat hang behind the legs
            pen.path("M-%s,230 L-%s,430 L-6,400 L6,400 L%s,430 L%s,230 Z"
                     % (W - 6, W + 4, W + 4, W - 6), "#16121c")
        _body_back(pen, c, who)
        for s in (-1, 1):
            pts = _arm_points(pose, s, W)
            pen.tube(pts, 26, c["sleeve"])
            pen.ellipse(pts[-1][0], pts[-1][1], 12, 12, c["glove"] or c["skin"])
        _back_view(pen, c, who)
    else:
        look = c.get("look", who)
        _back_hair(pen, c, look)
        _body(pen, c, who, pose)
        for s in (-1, 1):
            pts = _arm_points(pose, s, W)
            width = 28 if who != "guard" else 34
            if who == "spirit":
                width = 40   # wide sleeves
            pen.tube(pts, width, c["sleeve"])
            if who == "brother":   # a darker cuff where the jacket sleeve ends
                hx, hy = pts[-1]
                ex, ey = pts[-2]
                t = 0.82
                pen.tube([(ex + (hx - ex) * t, ey + (hy - ey) * t),
                          (ex + (hx - ex) * 0.86, ey + (hy - ey) * 0.86)], 26, "#a82a25")
            if who == "master":
                hx, hy = pts[-1]
                ex, ey = pts[-2]
                pen.tube([(ex + (hx - ex) * 0.8, ey + (hy - ey) * 0.8),
                          (ex + (hx - ex) * 0.84, ey + (hy - ey) * 0.84)], 28, "#f4f2f6")
            _hand(pen, c, pose, pts, s)
        _head(pen, c, look, expr)
    sx = -k if flip else k
    body = "".join(pen.out)
    if crop in CROPS:
        _clip_counter[0] += 1
        cid = "pplclip%d" % _clip_counter[0]
        body = ('<clipPath id="%s"><rect x="-400" y="-400" width="800" height="%s"/>'
                '</clipPath><g clip-path="url(#%s)">%s</g>'
                % (cid, _f(400 + CROPS[crop]), cid, body))
    elif crop == "fade":
        # a ghost has no hard edge: a private mask lets him thin out downwards
        _clip_counter[0] += 1
        mid = "pplfade%d" % _clip_counter[0]
        top, end = FADE
        body = ('<mask id="%s" maskUnits="userSpaceOnUse" x="-400" y="-400" width="800" '
                'height="1000"><linearGradient id="%sg" gradientUnits="userSpaceOnUse" '
                'x1="0" y1="%s" x2="0" y2="%s"><stop offset="0" stop-color="#ffffff"/>'
                '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>'
                '<rect x="-400" y="-400" width="800" height="1000" fill="url(#%sg)"/></mask>'
                '<g mask="url(#%s)">%s</g>' % (mid, mid, top, end, mid, mid, body))
    return ('<g transform="translate(%s,%s) scale(%s,%s)">%s</g>'
            % (_f(x), _f(y), _f(sx), _f(k), body))


def golden_dice_local(x, y, size, angle=0, face=5, lw=2):
    """A gold cube (top, front and side faces) centred at (x, y)."""
    s = size / 2.0
    d = s * 0.5
    top = _pts((-s, -s), (s, -s), (s + d, -s - d), (-s + d, -s - d))
    side = _pts((s, -s), (s + d, -s - d), (s + d, s - d), (s, s))
    front = _pts((-s, -s), (s, -s), (s, s), (-s, s))
    pip = size * 0.1
    spots = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)],
             4: [(-1, -1), (1, -1), (-1, 1), (1, 1)],
             5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)],
             6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}[face]
    pips = "".join('<circle cx="%s" cy="%s" r="%s" fill="%s"/>'
                   % (_f(a * s * 0.5), _f(b * s * 0.5), _f(pip), "#7a1f2a" if face == 1 else INK)
                   for a, b in spots)
    st = 'stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (INK, _f(lw))
    return ('<g transform="translate(%s,%s) rotate(%s)">'
            '<polygon points="%s" fill="#f6d46a" %s/>'
            '<polygon points="%s" fill="%s" %s/>'
            '<polygon points="%s" fill="%s" %s/>%s'
            '<path d="M%s,%s l%s,0" stroke="#fff6d0" stroke-width="%s" stroke-linecap="round"/>'
            '</g>' % (_f(x), _f(y), _f(angle), top, st, side, GOLD_SH, st, front, GOLD, st, pips,
                      _f(-s * 0.7), _f(-s * 0.75), _f(s * 0.5), _f(lw * 0.8)))


def golden_dice(x, y, size, angle=0, face=5):
    return golden_dice_local(x, y, size, angle, face, 3 if size >= 40 else 2)


def brother(x, y, **kw):
    return figure("brother", x, y, **kw)


def sister(x, y, **kw):
    return figure("sister", x, y, **kw)


def uncle(x, y, **kw):
    return figure("uncle", x, y, **kw)


def master(x, y, **kw):
    return figure("master", x, y, **kw)


def dealer(x, y, **kw):
    return figure("dealer", x, y, **kw)


def guard(x, y, **kw):
    return figure("guard", x, y, **kw)
