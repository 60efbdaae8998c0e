"""The event pictures where the siblings, the master and his staff appear.

Each function draws one 800 x 544 picture for the moment of the story it stands
under; PICTURES maps the picture's name (the file name without extension) to it.
The pictures in LETTERED carry words and are drawn in the Picture's language.
"""

import lettering
import people
import scene
import backdrops as bd
from lettering import BOLD
from palette import LATIN_FONT
from people import figure, golden_dice
from scene import INK, GOLD, NEON, RED, f

P = {}
# The pictures with words in them (the deed's heading, the temple's plaque): each has an
# English edition.
LETTERED = ("gambler5", "gambler25", "gambler27", "vault7", "temple2", "temple3")


def picture(fn):
    P[fn.__name__] = fn
    return fn


def glow(pic, x, y, r, colour, opacity=0.6):
    g = pic.gradient("radial", [(0, colour, opacity), (1, colour, 0)])
    pic.add('<circle cx="%s" cy="%s" r="%s" fill="url(#%s)"/>' % (f(x), f(y), f(r), g))


def veil(pic, colour, opacity, y0=0, y1=544):
    pic.add('<rect x="0" y="%s" width="800" height="%s" fill="%s" opacity="%s"/>'
            % (f(y0), f(y1 - y0), colour, f(opacity)))


def dice_in_hand(pic, who, x, y, k, pose, flip=False, size=34, lift=22):
    hx, hy = people.hand(who, x, y, k, pose, flip)
    glow(pic, hx, hy - lift, size * 2.2, "#ffe58a", 0.7)
    pic.add(golden_dice(hx, hy - lift, size, -8))
    for dx, dy, r in ((-30, -34, 9), (34, -20, 7), (18, -60, 6)):
        pic.add(scene.sparkle(hx + dx, hy - lift + dy, r))
    return hx, hy


# ------------------------------------------------ the challenge: top floor

def back_door(pic, x=400, w=110, h=200, base=380):
    """A door open at the back of the hall, light pouring from it."""
    g = pic.gradient("linear", [(0, "#fff1d0"), (1, "#e8b63a")])
    pic.add('<rect x="%s" y="%s" width="%s" height="%s" fill="url(#%s)" stroke="%s" stroke-width="4"/>'
            % (f(x - w / 2), f(base - h), f(w), f(h), g, INK))
    lg = pic.gradient("linear", [(0, "#fff1d0", 0.45), (1, "#fff1d0", 0)])
    pic.add('<path d="M%s,%s L%s,%s L%s,544 L%s,544 Z" fill="url(#%s)"/>'
            % (f(x - w / 2), f(base), f(x + w / 2), f(base), f(x + w * 1.6), f(x - w * 1.6), lg))


def throat_dice(who, x, y, k):
    """Where the golden dice at the master's throat is, in picture pixels."""
    c = people.CAST[who]
    return x, y + 84 * k * c["size"]


@picture
def palacetop1(pic):
    # The top floor, no one there yet: the table of six boxes in one spotlight.
    bd.hall(pic, "violet", spot=(400, 340, 200))
    bd.table_with_boxes(pic, 400, 330, 0.85)
    veil(pic, "#05040a", 0.2)


@picture
def gambler1(pic):
    # The master steps into the light from a door at the back.
    bd.hall(pic, "violet", emblem=False, spot=(400, 420, 160))
    back_door(pic, 400, 120, 240, 380)
    pic.add(figure("master", 400, 150, 0.5, "smile", "open"))
    for x, y, r in ((250, 120, 10), (560, 90, 8), (600, 200, 12), (210, 230, 7)):
        pic.add(scene.sparkle(x, y, r, "#e8d0ff"))


@picture
def gambler2(pic):
    # A theatrical bow, one gloved hand on his chest.
    bd.hall(pic, "violet", spot=(380, 420, 200))
    pic.add('<g transform="rotate(8 380 380)">%s</g>'
            % figure("master", 380, 170, 0.95, "smile", "bow"))


@picture
def gambler3(pic):
    # By the table, smirking, one hand held out toward the heroes.
    bd.hall(pic, "violet", spot=(330, 400, 220))
    pic.add(figure("master", 260, 165, 0.9, "grin", "open"))
    pic.add(scene.round_table(560, 420, 260, 80))
    pic.add(bd.boxes_on_table(560, 410, 1.0))


@picture
def gambler4(pic):
    # Laughing behind his glove, remembering.
    bd.hall(pic, "gold", spot=None)
    glow(pic, 360, 200, 260, "#ffd890", 0.3)
    pic.add(figure("master", 360, 215, 1.25, "smile", "laugh"))
    for x, y in ((560, 130), (600, 190), (560, 250)):
        pic.add('<path d="M%d,%d l30,-8" stroke="#ffe9b0" stroke-width="4" stroke-linecap="round"/>'
                % (x, y))


@picture
def gambler5(pic):
    # The stake: the deed of the siblings' building, held up high.
    bd.hall(pic, "gold", spot=(380, 420, 200))
    pic.add(figure("master", 380, 190, 0.95, "grin", "raise"))
    hx, hy = people.hand("master", 380, 190, 0.95, "raise")
    glow(pic, hx, hy - 40, 90, "#fff1b0", 0.5)
    pic.add(scene.deed(hx, hy - 46, 70, 6, lang=pic.lang))


@picture
def gambler6(pic):
    # The golden dice at his throat fires a beam; the Kirishima dice floats in it.
    bd.hall(pic, "violet", emblem=False, spot=None)
    pic.add(figure("master", 260, 220, 1.05, "grin", "stand"))
    dx, dy = throat_dice("master", 260, 220, 1.05)
    beam = pic.gradient("linear", [(0, "#fff6c0", 0.95), (1, "#ffd36a", 0.15)], x1=0, y1=0, x2=1, y2=0)
    pic.add('<path d="M%s,%s L800,60 L800,300 Z" fill="url(#%s)"/>' % (f(dx), f(dy), beam))
    glow(pic, dx, dy, 50, "#fff1b0", 0.9)
    glow(pic, 560, 180, 110, "#fff1b0", 0.7)
    pic.add(golden_dice(560, 180, 60, 14, 3))
    for x, y, r in ((500, 120, 10), (630, 140, 12), (610, 250, 8), (470, 230, 7)):
        pic.add(scene.sparkle(x, y, r))


@picture
def gambler7(pic):
    # Twins: the two golden dice side by side, glowing at each other.
    bd.hall(pic, "violet", emblem=False, spot=(400, 330, 200))
    pic.add('<ellipse cx="400" cy="300" rx="200" ry="46" fill="#6d1a2c" stroke="%s" stroke-width="3"/>'
            '<ellipse cx="400" cy="292" rx="190" ry="40" fill="#8a2438" stroke="%s" stroke-width="2"/>'
            % (INK, INK))
    for x, ang, face in ((310, -10, 5), (490, 12, 5)):
        glow(pic, x, 230, 130, "#fff1b0", 0.6)
        pic.add(golden_dice(x, 240, 100, ang, face))
    pic.add('<path d="M370,236 Q400,206 430,236" fill="none" stroke="#fff6d0" stroke-width="4" '
            'stroke-dasharray="6 8"/>')
    for x, y, r in ((250, 130, 12), (560, 120, 14), (400, 160, 10), (220, 250, 8), (590, 260, 9)):
        pic.add(scene.sparkle(x, y, r))


@picture
def gambler8(pic):
    # His face close: the monocle glints, the grin widens.
    bd.hall(pic, "dim", emblem=False, spot=None)
    glow(pic, 420, 220, 300, "#8a5ac0", 0.4)
    pic.add(figure("master", 420, 230, 2.0, "grin", "stand", "bust"))
    pic.add(scene.sparkle(420 + 15 * 2.24 - 14, 230 + 8 * 2.24 - 16, 26))


@picture
def gambler9(pic):
    # Seen from behind the master: the siblings across his table, under his eyes.
    bd.hall(pic, "violet", spot=(400, 300, 160))
    pic.add(figure("brother", 330, 190, 0.5, "worried", "stand", "half"))
    pic.add(figure("sister", 470, 196, 0.47, "normal", "hold", "half"))
    bd.table_with_boxes(pic, 400, 300, 0.7)
    pic.add(figure("master", 640, 330, 1.05, crop="half", back=True))


@picture
def gambler10(pic):
    # The master at his round table, arms folded, calm: waiting.
    bd.hall(pic, "dim", spot=(400, 360, 210))
    pic.add(figure("master", 400, 160, 0.72, "normal", "fold", "half"))
    bd.table_with_boxes(pic, 400, 356, 0.86)
    veil(pic, "#05040a", 0.2)


@picture
def gambler11(pic):
    # "Me?!" - Yuto points at himself, struck.
    pic.rect(0, 0, 800, 544, "#2a1f48")
    pic.add(scene.speed_lines(330, 220, 130, 600, 64, "#ffffff", 0.5, seed=11, lw=4))
    pic.add(figure("brother", 330, 230, 1.3, "shocked", "self", "bust"))
    pic.add('<path d="M520,80 l20,40 M560,70 l6,44 M600,86 l-8,40" stroke="#ffe28a" '
            'stroke-width="6" stroke-linecap="round"/>')


@picture
def gambler12(pic):
    # Arms spread wide, purple light blazing behind him.
    bd.hall(pic, "violet", emblem=False, spot=None)
    glow(pic, 400, 180, 320, NEON, 0.55)
    pic.add(scene.speed_lines(400, 180, 160, 560, 48, "#e0b8ff", 0.35, seed=12))
    pic.add(figure("master", 400, 165, 0.9, "grin", "spread"))


@picture
def gambler13(pic):
    # One finger raised: the master explains.
    bd.hall(pic, "dim", spot=(420, 420, 200))
    pic.add(figure("master", 420, 185, 1.0, "normal", "finger", flip=True))
    hx, hy = people.hand("master", 420, 185, 1.0, "finger", flip=True)
    pic.add(scene.sparkle(hx, hy - 20, 12, "#f0e0ff"))


@picture
def gambler14(pic):
    # A loud laugh, the coat tails flying.
    bd.hall(pic, "red", spot=(400, 430, 240))
    pic.add(scene.speed_lines(400, 200, 180, 560, 40, "#ff9aa8", 0.3, seed=14))
    pic.add('<g transform="rotate(-6 400 300)">%s</g>'
            % figure("master", 400, 170, 0.9, "grin", "cheer"))


@picture
def gambler15(pic):
    # Presenting the six boxes with a sweep of his arm.
    bd.hall(pic, "dim", emblem=False, spot=(330, 470, 330))
    # cut low enough that the table hides where he ends
    pic.add(figure("master", 620, 140, 0.85, "smile", "open", "half", flip=True))
    pic.add(scene.round_table(330, 420, 380, 110))
    pic.add(bd.boxes_on_table(330, 400, 1.55))


@picture
def gambler16(pic):
    # His eyes close up, gleaming, daring.
    pic.rect(0, 0, 800, 544, "#0c0914")
    pic.add('<svg x="0" y="90" width="800" height="220" viewBox="0 90 800 220" overflow="hidden">'
            '<rect x="0" y="90" width="800" height="220" fill="#241a34"/>%s</svg>'
            % figure("master", 380, 150, 5.2, "angry", "stand", "bust"))
    pic.add('<path d="M0,90 H800 M0,310 H800" stroke="%s" stroke-width="4"/>' % GOLD)
    for x in (380 - 15 * 5.82, 380 + 15 * 5.82):
        pic.add(scene.sparkle(x + 10, 150 + 4 * 5.82, 22))


@picture
def gambler17(pic):
    # An eyebrow goes up at Yuto's boast.
    bd.hall(pic, "violet", spot=(470, 420, 200))
    pic.add(figure("master", 470, 200, 1.15, "doubt", "stand"))
    pic.add(figure("brother", 130, 330, 0.62, "grin", "hip", "bust"))
    pic.add(scene.sparkle(210, 250, 12, "#fff1b0"))


@picture
def gambler18(pic):
    # Amused, a soft smile.
    bd.hall(pic, "gold", emblem=False, spot=None)
    glow(pic, 420, 200, 260, "#ffe9b0", 0.3)
    pic.add(figure("master", 420, 210, 1.2, "smile", "think", flip=True))


@picture
def gambler19(pic):
    # Seated at his table in a brighter light, waiting for the answer.
    bd.hall(pic, "violet", spot=(400, 400, 260))
    # the tall back of his chair
    pic.add('<path d="M330,330 L330,110 Q400,60 470,110 L470,330 Z" fill="#5b2a7a" stroke="%s" '
            'stroke-width="4"/><path d="M346,320 L346,118 Q400,80 454,118 L454,320 Z" fill="#43205a"/>'
            % INK)
    # seated: the table top hides him from the chest down
    pic.add(figure("master", 400, 190, 0.78, "normal", "hold", "bust"))
    bd.table_with_boxes(pic, 400, 350, 0.9)
    pic.add(scene.spotlight(pic, 400, -10, 360, 60, 260, 0.18))


# ------------------------------------------------ the forfeit

@picture
def gambler20(pic):
    # Cold and disappointed, half turned away.
    bd.hall(pic, "dim", emblem=False, spot=(470, 420, 180))
    pic.add(figure("master", 470, 180, 1.0, "normal", "fold", flip=True))
    veil(pic, "#1a2a5a", 0.25)


@picture
def gambler21(pic):
    # A laugh of scorn, hands on his hips.
    bd.hall(pic, "red", spot=(400, 420, 220))
    pic.add('<g transform="rotate(-5 400 300)">%s</g>'
            % figure("master", 400, 165, 0.95, "grin", "hip"))
    for x, y in ((170, 120), (630, 110), (640, 260)):
        pic.add('<path d="M%d,%d l24,-10 M%d,%d l26,4 M%d,%d l20,14" stroke="#ffd0d8" '
                'stroke-width="4" stroke-linecap="round"/>' % (x, y, x, y + 14, x, y + 28))


@picture
def gambler22(pic):
    # He points at the heroes and pronounces the penalty.
    bd.hall(pic, "red", spot=(520, 420, 180))
    pic.add(figure("master", 520, 170, 1.0, "angry", "point", flip=True))
    pic.add(figure("brother", 130, 360, 0.62, crop="half", back=True))
    pic.add(figure("sister", 270, 372, 0.58, crop="half", back=True))


@picture
def gambler23(pic):
    # Fingers raised, about to snap: violet sparks gather.
    bd.hall(pic, "violet", emblem=False, spot=(500, 420, 200))
    pic.add(figure("master", 500, 170, 0.95, "grin", "raise", flip=True))
    hx, hy = people.hand("master", 500, 170, 0.95, "raise", flip=True)
    glow(pic, hx, hy, 90, "#e0b0ff", 0.8)
    for dx, dy, r in ((-40, -20, 12), (30, -40, 9), (-20, 40, 8), (44, 16, 10)):
        pic.add(scene.sparkle(hx + dx, hy + dy, r, "#f0d8ff"))
    pic.add(figure("brother", 110, 340, 0.55, "worried", "stand", "bust"))
    pic.add(figure("sister", 220, 348, 0.52, "shocked", "stand", "bust"))


@picture
def gambler24(pic):
    # He lifts the golden dice at his throat; it begins to glow.
    bd.hall(pic, "red", emblem=False, spot=None)
    glow(pic, 400, 250, 200, "#ffd36a", 0.35)
    pic.add(figure("master", 400, 200, 1.2, "grin", "think"))
    dx, dy = throat_dice("master", 400, 200, 1.2)
    glow(pic, dx, dy, 80, "#fff1b0", 0.85)
    for a, b, r in ((-60, -30, 12), (50, -50, 10), (70, 20, 8)):
        pic.add(scene.sparkle(dx + a, dy + b, r))


@picture
def gambler25(pic):
    # The beam: a gold seal burns onto the deed, light wraps the siblings.
    bd.hall(pic, "red", emblem=False, spot=None)
    pic.add(figure("master", 170, 230, 1.0, "angry", "stand"))
    dx, dy = throat_dice("master", 170, 230, 1.0)
    beam = pic.gradient("linear", [(0, "#fff6c0", 0.95), (1, "#ffd36a", 0.25)], x1=0, y1=0, x2=1, y2=0)
    pic.add('<path d="M%s,%s L800,80 L800,360 Z" fill="url(#%s)"/>' % (f(dx), f(dy), beam))
    pic.add(scene.deed(400, 200, 80, -8, lang=pic.lang))
    glow(pic, 400, 220, 40, "#ffd36a", 0.9)
    pic.add('<circle cx="404" cy="222" r="14" fill="%s" stroke="%s" stroke-width="2"/>' % (GOLD, INK))
    aura = pic.gradient("radial", [(0, "#fff1b0", 0.7), (1, "#ffd36a", 0)])
    pic.add('<ellipse cx="620" cy="260" rx="170" ry="190" fill="url(#%s)"/>' % aura)
    pic.add(figure("brother", 560, 250, 0.62, "shocked", "cheer", "half"))
    pic.add(figure("sister", 680, 262, 0.58, "shocked", "hold", "half"))
    for i in range(3):
        pic.add('<ellipse cx="620" cy="%d" rx="%d" ry="24" fill="none" stroke="#fff6d0" '
                'stroke-width="4" opacity="0.8"/>' % (240 + i * 60, 150 - i * 10))


# ------------------------------------------------ the victory

@picture
def gambler26(pic):
    # Beaten: the master on one knee by the table, head bowed.
    bd.hall(pic, "dim", emblem=False, spot=(330, 430, 200))
    pic.add(scene.round_table(620, 390, 230, 70))
    pic.add(bd.boxes_on_table(620, 380, 0.8, ["open", "open", "skeleton", "closed", "open", "open"]))
    pic.add('<g transform="rotate(14 330 420)">%s</g>'
            % figure("master", 330, 250, 0.95, "sad", "stand", "half"))
    veil(pic, "#0a0812", 0.2)


@picture
def gambler27(pic):
    # Standing again, he holds out the golden dice and the deed.
    bd.hall(pic, "gold", spot=(400, 420, 300))
    pic.add(figure("brother", 150, 235, 0.72, "shocked", "stand", "half"))
    pic.add(figure("sister", 300, 245, 0.68, "worried", "hold", "half"))
    pic.add(figure("master", 590, 175, 0.9, "normal", "open", flip=True))
    hx, hy = people.hand("master", 590, 175, 0.9, "open", flip=True)
    glow(pic, hx, hy - 24, 60, "#ffe58a", 0.7)
    pic.add(golden_dice(hx, hy - 26, 34, -6))
    pic.add(scene.deed(hx - 20, hy - 110, 56, 8, lang=pic.lang))


@picture
def gambler28(pic):
    # Turning half away, thoughtful, smiling.
    bd.hall(pic, "gold", emblem=False, spot=None)
    glow(pic, 470, 200, 300, "#ffe9b0", 0.35)
    pic.add(figure("master", 470, 185, 1.0, "smile", "think", flip=True))
    veil(pic, "#3a2a10", 0.15)


# ------------------------------------------------ the defeat

def _mop(pic, x0, y0, x1, y1):
    pic.add('<path d="M%s,%s L%s,%s" stroke="%s" stroke-width="10" stroke-linecap="round"/>'
            '<path d="M%s,%s L%s,%s" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
            % (f(x0), f(y0), f(x1), f(y1), INK, f(x0), f(y0), f(x1), f(y1), "#c8a070"))
    pic.add('<path d="M%s,%s q-40,10 -50,40 h100 q-10,-30 -50,-40 z" fill="#e8e4d8" '
            'stroke="%s" stroke-width="3" transform="rotate(%s %s %s)"/>'
            % (f(x1), f(y1), INK, f(0), f(x1), f(y1)))


def _chips_tray(pic, x, y):
    pic.add('<ellipse cx="%s" cy="%s" rx="66" ry="14" fill="#c0c4cc" stroke="%s" stroke-width="3"/>'
            % (f(x), f(y), INK))
    for i, c in enumerate(("#c8352e", "#2d3d75", "#e8b63a", "#f2efe8", "#5f7f5a")):
        for j in range(3):
            pic.add('<ellipse cx="%s" cy="%s" rx="11" ry="4" fill="%s" stroke="%s" stroke-width="1.5"/>'
                    % (f(x - 44 + i * 22), f(y - 6 - j * 6), c, INK))


@picture
def forfeiture(pic):
    # Paying off the debt: Yuto a bellboy with chips, Misaki dealing, the uncle mopping.
    bd.casino_floor(pic)
    pic.add(figure("brother", 150, 200, 0.78, "sad", "hold", "half"))
    hx, hy = people.hand("brother", 150, 200, 0.78, "hold")
    _chips_tray(pic, hx - 10, hy - 8)
    pic.add(figure("sister", 390, 190, 0.72, "worried", "hold", "half"))
    pic.add('<path d="M250,330 L530,330 L560,400 L220,400 Z" fill="#2f5a3f" stroke="%s" stroke-width="3"/>'
            % INK)
    for i in range(4):
        pic.add('<rect x="%d" y="%d" width="30" height="42" rx="4" fill="#f7f4ee" stroke="%s" '
                'stroke-width="2" transform="rotate(%d %d %d)"/>'
                % (300 + i * 48, 344, INK, -10 + i * 7, 315 + i * 48, 365))
    pic.add(figure("uncle", 630, 215, 0.66, "sad", "hold", "half"))
    ux, uy = people.hand("uncle", 630, 215, 0.66, "hold")
    _mop(pic, ux + 40, uy - 140, ux - 50, uy + 190)


@picture
def forfeiture2(pic):
    # Yuto trips over the mop: chips everywhere, Misaki furious, the master's rage rumbles.
    bd.casino_floor(pic, seed=17)
    glow(pic, 620, 140, 200, "#ff2030", 0.35)
    pic.add('<g opacity="0.85">%s</g>' % figure("master", 620, 150, 0.7, "angry", "fold"))
    pic.add(figure("sister", 420, 200, 0.78, "angry", "point", "half", flip=True))
    _mop(pic, 80, 460, 300, 420)
    pic.add('<g transform="rotate(-35 200 300)">%s</g>'
            % figure("brother", 200, 230, 0.62, "shocked", "cheer", "half"))
    import random
    rnd = random.Random(2)
    for i in range(26):
        x, y = rnd.uniform(60, 560), rnd.uniform(60, 380)
        c = rnd.choice(("#c8352e", "#2d3d75", "#e8b63a", "#f2efe8", "#5f7f5a"))
        pic.add('<ellipse cx="%s" cy="%s" rx="10" ry="5" fill="%s" stroke="%s" stroke-width="1.5" '
                'transform="rotate(%d %s %s)"/>' % (f(x), f(y), c, INK, rnd.randint(0, 180), f(x), f(y)))


# ------------------------------------------------ the vault

@picture
def vault1(pic):
    # The vault door under the tower swings open on a blaze of gold.
    pic.rect(0, 0, 800, 544, "#1a1620")
    for row in range(10):
        for col in range(10):
            pic.add('<rect x="%d" y="%d" width="80" height="54" fill="#2a2430" stroke="%s" '
                    'stroke-width="1.5"/>' % (col * 80 + (row % 2) * 40 - 40, row * 54, INK))
    gold = pic.gradient("radial", [(0, "#fff1b0"), (0.5, "#f0b840"), (1, "#8a5a20")])
    pic.add('<circle cx="400" cy="230" r="190" fill="%s" stroke="%s" stroke-width="5"/>' % ("#6a6c78", INK))
    pic.add('<circle cx="400" cy="230" r="160" fill="url(#%s)" stroke="%s" stroke-width="4"/>' % (gold, INK))
    pic.add(scene.coins(31, 260, 540, 390, 70, 60))
    # the open door, seen edge-on at the right
    pic.add('<path d="M560,80 Q640,120 650,230 Q640,340 560,380 Q600,230 560,80 Z" fill="#8a8c98" '
            'stroke="%s" stroke-width="4"/>' % INK)
    for a in range(5):
        pic.add('<circle cx="%d" cy="%d" r="7" fill="#c0c2cc" stroke="%s" stroke-width="2"/>'
                % (610 + (a % 2) * 12, 130 + a * 50, INK))
    pic.rect(0, 420, 800, 124, "#241e2a")
    pic.add('<path d="M0,420 H800" stroke="%s" stroke-width="3"/>' % INK)
    lg = pic.gradient("linear", [(0, "#ffd36a", 0.5), (1, "#ffd36a", 0)])
    pic.add('<path d="M260,420 L540,420 L700,544 L100,544 Z" fill="url(#%s)"/>' % lg)
    pic.add(figure("master", 400, 280, 0.42, back=True))
    pic.add(figure("brother", 290, 330, 0.44, back=True))
    pic.add(figure("sister", 510, 336, 0.41, back=True))


def _gold_bars(pic, x, y, rows=4):
    for r in range(rows):
        for i in range(rows - r):
            bx = x + i * 46 + r * 23 - (rows * 23)
            by = y - r * 22
            pic.add('<path d="M%s,%s l8,-18 h30 l8,18 z" fill="%s" stroke="%s" stroke-width="2"/>'
                    % (f(bx), f(by), GOLD, INK))
            pic.add('<path d="M%s,%s h22" stroke="#fff1b0" stroke-width="2"/>' % (f(bx + 12), f(by - 13)))


def _cage(pic, x, top, bottom, w, falling=False):
    out = ['<g>']
    for i in range(9):
        bx = x - w / 2 + i * w / 8
        out.append('<path d="M%s,%s V%s" stroke="%s" stroke-width="8" stroke-linecap="round"/>'
                   '<path d="M%s,%s V%s" stroke="#9a9ca8" stroke-width="4" stroke-linecap="round"/>'
                   % (f(bx), f(top), f(bottom), INK, f(bx), f(top), f(bottom)))
    out.append('<path d="M%s,%s Q%s,%s %s,%s Z" fill="#7a7c88" stroke="%s" stroke-width="3"/>'
               % (f(x - w / 2 - 6), f(top), f(x), f(top - 60), f(x + w / 2 + 6), f(top), INK))
    out.append('<rect x="%s" y="%s" width="%s" height="10" fill="#7a7c88" stroke="%s" stroke-width="3"/>'
               % (f(x - w / 2 - 6), f(bottom - 6), f(w + 12), INK))
    out.append('<path d="M%s,%s V0" stroke="%s" stroke-width="4"/>' % (f(x), f(top - 50), INK))
    out.append('</g>')
    pic.add("".join(out))


@picture
def vault2(pic):
    # Everything the master ever won: gold, jewels, paintings, vases, and a glass
    # case with a golden dice.
    bd.vault(pic)
    for x, y, c in ((90, 60, "#3a6a8a"), (640, 50, "#8a3a4a")):
        pic.add('<rect x="%d" y="%d" width="100" height="76" fill="%s" stroke="%s" stroke-width="6"/>'
                '<rect x="%d" y="%d" width="100" height="76" fill="none" stroke="%s" stroke-width="3"/>'
                '<path d="M%d,%d l30,-30 l20,16 l24,-26 l26,40 z" fill="%s"/>'
                % (x, y, c, GOLD, x, y, INK, x, y + 76, scene.tint(c, 0.4)))
    pic.add(scene.coins(2, -60, 300, 440, 150, 120, 11))
    pic.add(scene.coins(3, 500, 860, 440, 170, 120, 11))
    for x, c in ((60, "#3a6ab0"), (740, "#b04040")):
        pic.add('<path d="M%d,400 q-30,-40 -10,-80 q-10,-16 0,-24 h20 q10,8 0,24 q20,40 -10,80 z" '
                'fill="%s" stroke="%s" stroke-width="3"/>' % (x, c, INK))
    # the glass case
    pic.add('<rect x="360" y="300" width="80" height="90" fill="#5a3a24" stroke="%s" stroke-width="3"/>'
            % INK)
    glow(pic, 400, 250, 70, "#fff1b0", 0.7)
    pic.add(golden_dice(400, 262, 36, -8, 5))
    pic.add('<rect x="350" y="200" width="100" height="100" fill="#dff0ff" fill-opacity="0.25" '
            'stroke="%s" stroke-width="3"/><path d="M362,214 l20,-2 M362,226 l10,0" stroke="#ffffff" '
            'stroke-width="3"/>' % INK)
    pic.add(figure("brother", 250, 250, 0.6, "shocked", "stand", "half"))
    pic.add(figure("sister", 560, 258, 0.57, "smile", "hold", "half"))
    for x, y, r in ((120, 250, 14), (700, 230, 12), (400, 110, 10), (640, 330, 9)):
        pic.add(scene.sparkle(x, y, r))


def _scroll(x, y, w=60):
    return ('<g><rect x="%s" y="%s" width="%s" height="14" rx="7" fill="#f4ecd0" stroke="%s" '
            'stroke-width="2"/><rect x="%s" y="%s" width="6" height="14" fill="#c8352e"/></g>'
            % (f(x), f(y), f(w), INK, f(x + w / 2 - 3), f(y)))


@picture
def vault3(pic):
    # The master before shelves of deeds and trophies.
    bd.vault(pic, seed=6)
    pic.rect(430, 60, 340, 330, "#3a2616", ' stroke="%s" stroke-width="3"' % INK)
    for row in range(4):
        y = 130 + row * 80
        pic.rect(430, y, 340, 10, scene.WOOD, ' stroke="%s" stroke-width="2"' % INK)
        for i in range(4):
            x = 450 + i * 80
            if (row + i) % 3 == 0:
                pic.add('<path d="M%d,%d l-14,-40 h28 z M%d,%d v-4 h-10 h20" fill="%s" stroke="%s" '
                        'stroke-width="2"/>' % (x + 30, y - 4, x + 30, y, GOLD, INK))
            else:
                for j in range(3):
                    pic.add(_scroll(x + 2, y - 16 - j * 16))
    pic.add(figure("master", 260, 175, 0.9, "normal", "open"))


@picture
def vault4(pic):
    # The uncle tiptoes toward a pile of gold bars.
    bd.vault(pic, seed=7)
    _gold_bars(pic, 620, 420, 5)
    pic.add(scene.sparkle(640, 300, 16))
    pic.add('<g transform="rotate(10 300 420)">%s</g>' % figure("uncle", 300, 170, 0.46, "grin", "hold"))
    pic.add(figure("sister", 90, 300, 0.6, "worried", "stand", "bust"))


@picture
def vault5(pic):
    # Crash! A cage drops over the uncle.
    bd.vault(pic, seed=9)
    _gold_bars(pic, 640, 420, 4)
    pic.add(scene.speed_lines(380, 240, 120, 560, 40, "#ffffff", 0.35, seed=5))
    pic.add(figure("uncle", 380, 210, 0.42, "shocked", "cheer"))
    _cage(pic, 380, 90, 430, 260)
    for x, y in ((230, 430), (530, 430)):
        pic.add('<path d="M%d,%d l-24,-16 M%d,%d l-30,4 M%d,%d l24,-16 M%d,%d l30,4" stroke="#fff1b0" '
                'stroke-width="4" stroke-linecap="round"/>' % (x, y, x, y, x + 10, y, x + 10, y))


@picture
def vault6(pic):
    # The uncle in the cage, Misaki scolding him, the master laughing.
    bd.vault(pic, seed=10)
    pic.add(figure("uncle", 170, 230, 0.55, "sad", "hold", "half"))
    _cage(pic, 170, 120, 400, 200)
    pic.add(figure("sister", 390, 210, 0.7, "angry", "point", "half", flip=True))
    pic.add(figure("master", 610, 175, 0.8, "grin", "laugh"))


@picture
def vault7(pic):
    # The master gives the dice and the deed to Yuto; the two dice glow at each other.
    bd.vault(pic, seed=12)
    glow(pic, 400, 200, 300, "#ffe9a0", 0.35)
    pic.add(figure("brother", 200, 210, 0.8, "smile", "hold", "half"))
    pic.add(figure("master", 580, 180, 0.85, "smile", "open", flip=True))
    hx, hy = people.hand("master", 580, 180, 0.85, "open", flip=True)
    pic.add(scene.deed(hx - 60, hy + 30, 50, -12, lang=pic.lang))
    glow(pic, hx, hy - 26, 60, "#fff1b0", 0.8)
    pic.add(golden_dice(hx, hy - 26, 32, -6))
    tx, ty = throat_dice("master", 580, 180, 0.85)
    glow(pic, tx, ty, 46, "#fff1b0", 0.8)
    pic.add('<path d="M%s,%s Q%s,%s %s,%s" fill="none" stroke="#fff6d0" stroke-width="4" '
            'stroke-dasharray="6 8"/>' % (f(hx + 10), f(hy - 40), f((hx + tx) / 2), f(ty - 60), f(tx - 10), f(ty - 6)))


@picture
def vault8(pic):
    # The back wall of the vault: an ancient wooden door with two dice-shaped hollows.
    bd.vault(pic, seed=14)
    pic.add('<path d="M250,400 L250,120 Q400,10 550,120 L550,400 Z" fill="#5a5660" stroke="%s" '
            'stroke-width="4"/>' % INK)
    pic.add('<path d="M280,400 L280,130 Q400,48 520,130 L520,400 Z" fill="#5a3a24" stroke="%s" '
            'stroke-width="3"/><path d="M400,70 V400" stroke="%s" stroke-width="3"/>' % (INK, INK))
    for y in (170, 250, 330):
        pic.add('<path d="M284,%d H516" stroke="%s" stroke-width="2"/>' % (y, scene.shade("#5a3a24", 0.4)))
    for x in (350, 450):
        pic.add('<rect x="%d" y="200" width="44" height="44" rx="4" fill="#1a1008" stroke="%s" '
                'stroke-width="3"/>' % (x - 22, GOLD))
    pic.add('<path d="M250,112 Q400,150 550,112" fill="none" stroke="#e9dcc0" stroke-width="8"/>')
    pic.add(figure("brother", 150, 310, 0.55, "worried", "stand", "half"))
    pic.add(figure("sister", 660, 318, 0.52, "normal", "think", "half", flip=True))


# ------------------------------------------------ the temple

def _cave(pic, seed=8, moon=True):
    pic.rect(0, 0, 800, 544, "#141020")
    pic.add('<path d="M300,0 Q340,70 400,80 Q470,70 520,0 Z" fill="#1a2450"/>')
    pic.add(scene.stars(seed, 12, 320, 0, 500, 60))
    if moon:
        pic.add(scene.moon(450, 34, 20, False))
    mg = pic.gradient("linear", [(0, "#bcd0ff", 0.45), (1, "#bcd0ff", 0)])
    pic.add('<path d="M330,0 L500,0 L640,420 L200,420 Z" fill="url(#%s)"/>' % mg)
    import random
    rnd = random.Random(seed)
    for side in (-1, 1):
        pts = []
        for i in range(12):
            y = i * 50
            x = 400 + side * (300 + rnd.uniform(20, 110) - (60 if i < 2 else 0))
            pts.append("%s,%s" % (f(x), f(y)))
        edge = 0 if side < 0 else 800
        pic.add('<polygon points="%s,0 %s %s,544" fill="#2a2430" stroke="%s" stroke-width="3"/>'
                % (edge, " ".join(pts), edge, INK))


@picture
def temple1(pic):
    # Inside the mountain: an old wooden temple hall in moonlight.
    _cave(pic)
    wood = "#5a3a24"
    pic.add('<rect x="240" y="220" width="320" height="150" fill="%s" stroke="%s" stroke-width="3"/>'
            % (scene.shade(wood, 0.2), INK))
    for x in (256, 328, 400, 472, 544):
        pic.add('<rect x="%d" y="220" width="14" height="150" fill="#6a2a22" stroke="%s" stroke-width="2"/>'
                % (x - 7, INK))
    for x in (292, 364, 436, 508):
        pic.add('<rect x="%d" y="244" width="56" height="110" fill="#d8ccb0" stroke="%s" stroke-width="2"/>'
                '<path d="M%d,244 v110 M%d,280 h56 M%d,316 h56" stroke="%s" stroke-width="1.5"/>'
                % (x - 28, INK, x, x - 28, x - 28, scene.shade(wood)))
    pic.add('<path d="M180,232 Q250,210 280,160 L400,110 L520,160 Q550,210 620,232 Q580,216 400,206 '
            'Q220,216 180,232 Z" fill="#2a2630" stroke="%s" stroke-width="3"/>' % INK)
    pic.add('<path d="M240,180 l30,-10 M500,170 l40,14" stroke="#4a4650" stroke-width="3"/>')
    for i in range(3):
        pic.add('<rect x="%d" y="%d" width="%d" height="12" fill="#6a6a70" stroke="%s" stroke-width="2"/>'
                % (340 - i * 14, 370 + i * 12, 120 + i * 28, INK))
    pic.rect(0, 406, 800, 138, "#221c28")
    pic.add(figure("brother", 300, 330, 0.3, back=True))
    pic.add(figure("uncle", 400, 336, 0.29, back=True))
    pic.add(figure("sister", 500, 334, 0.28, back=True))


def _altar(pic, dice=False):
    pic.rect(0, 0, 800, 544, "#1a1420")
    for x in (90, 710):
        pic.add('<rect x="%d" y="0" width="40" height="420" fill="#5a2a22" stroke="%s" stroke-width="3"/>'
                % (x - 20, INK))
    pic.add('<path d="M0,50 H800 M0,72 H800" stroke="#3a2416" stroke-width="10"/>')
    g = pic.gradient("radial", [(0, "#ffcf6a", 0.5 if not dice else 0.8), (1, "#ffcf6a", 0)])
    pic.add('<ellipse cx="400" cy="250" rx="320" ry="250" fill="url(#%s)"/>' % g)
    # plaque
    pic.add('<rect x="310" y="92" width="180" height="60" fill="#4a3020" stroke="%s" stroke-width="3"/>'
            % INK)
    if pic.lang.en:
        # the temple's name as it is read, and what it means
        for y, name, size, outline in ((126, "ROKUMEN-JI", 26, 3),
                                       (143, "TEMPLE OF THE SIX FACES", 11, 2.5)):
            pic.text(400, y, name, lettering.fit(name, 150, size, BOLD), "#c9b27a",
                     font=LATIN_FONT, outline=outline, weight=BOLD)
    else:
        pic.text(400, 136, "六面寺", 36, "#c9b27a", outline=3)
    pic.add('<path d="M322,104 l16,8 M460,140 l18,-6" stroke="#2a1a10" stroke-width="2"/>')
    # altar
    pic.add('<rect x="230" y="250" width="340" height="160" fill="#5a3a24" stroke="%s" stroke-width="3"/>'
            '<rect x="210" y="236" width="380" height="22" fill="#7a4a2c" stroke="%s" stroke-width="3"/>'
            % (INK, INK))
    pic.add('<rect x="300" y="170" width="200" height="66" rx="6" fill="#8a8a90" stroke="%s" stroke-width="3"/>'
            % INK)
    for x in (350, 450):
        if dice:
            glow(pic, x, 196, 90, "#fff1b0", 0.9)
            pic.add(golden_dice(x, 204, 40, 0, 5 if x < 400 else 6))
        else:
            pic.add('<rect x="%d" y="186" width="40" height="36" rx="3" fill="#2a2430" stroke="%s" '
                    'stroke-width="3"/>' % (x - 20, INK))
    for x in (250, 550):
        pic.add('<rect x="%d" y="196" width="12" height="40" fill="#f4ecd0" stroke="%s" stroke-width="2"/>'
                '<path d="M%d,194 q-6,-10 0,-20 q6,10 0,20 z" fill="#ffb040" stroke="%s" stroke-width="1.5"/>'
                % (x - 6, INK, x, INK))
        glow(pic, x, 184, 40, "#ffd36a", 0.7)
    pic.rect(0, 420, 800, 124, "#3a2616")
    pic.add('<path d="M0,420 H800" stroke="%s" stroke-width="3"/>' % INK)


@picture
def temple2(pic):
    # The altar: a worn plaque 「六面寺」 and two dice-shaped niches, empty.
    _altar(pic)
    pic.add(figure("brother", 170, 360, 0.55, pose="hold", crop="half", back=True))
    pic.add(figure("sister", 630, 366, 0.52, pose="stand", crop="half", back=True))


@picture
def temple3(pic):
    # The two golden dice back in their niches, glowing on the altar.
    _altar(pic, dice=True)
    for x, y, r in ((330, 150, 12), (470, 140, 14), (400, 250, 10), (300, 240, 8), (500, 250, 9)):
        pic.add(scene.sparkle(x, y, r))
    veil(pic, "#fff1b0", 0.08)


@picture
def final1(pic):
    # The siblings, astonished, in the light of the altar.
    pic.rect(0, 0, 800, 544, "#1a1420")
    glow(pic, 400, 60, 520, "#ffd36a", 0.7)
    pic.add(scene.speed_lines(400, 40, 80, 700, 40, "#fff1b0", 0.35, seed=21, lw=5))
    pic.add(figure("brother", 260, 250, 1.15, "shocked", "stand", "bust"))
    pic.add(figure("sister", 530, 258, 1.1, "shocked", "hold", "bust"))
    veil(pic, "#ffd36a", 0.1)


def _dice_halo(pic, x, y, r, n=8):
    import math
    for i in range(n):
        a = 2 * math.pi * i / n
        pic.add(golden_dice(x + math.cos(a) * r, y + math.sin(a) * r * 0.5 - 40, 22, i * 20, (i % 6) + 1))


@picture
def final2(pic):
    # His true form: translucent, in old white robes, a halo of dice.
    _cave(pic, seed=4)
    glow(pic, 400, 200, 300, "#e8f0ff", 0.45)
    _dice_halo(pic, 400, 110, 120)
    pic.add('<g opacity="0.78">%s</g>' % figure("spirit", 400, 170, 0.75, "normal", "spread"))


@picture
def final3(pic):
    # Alone, he looks up at the moon through the broken temple roof.
    pic.rect(0, 0, 800, 544, "#120e1c")
    pic.add('<path d="M0,0 H800 V90 L620,60 L560,120 L470,40 L380,110 L330,70 L0,120 Z" fill="#2a2630" '
            'stroke="%s" stroke-width="3"/>' % INK)
    pic.add('<path d="M470,40 L560,120 L620,60 Z" fill="#1a2450"/>')
    pic.add(scene.moon(560, 80, 18, False))
    mg = pic.gradient("linear", [(0, "#bcd0ff", 0.55), (1, "#bcd0ff", 0)])
    pic.add('<path d="M480,60 L610,70 L520,544 L200,544 Z" fill="url(#%s)"/>' % mg)
    pic.add('<g opacity="0.8" transform="rotate(-10 330 300)">%s</g>'
            % figure("spirit", 330, 220, 1.05, "sad", "stand"))


@picture
def final4(pic):
    # A warm smile, and golden light raining down.
    _cave(pic, seed=6, moon=False)
    glow(pic, 400, 200, 360, "#ffe9a0", 0.55)
    pic.add('<g opacity="0.85">%s</g>' % figure("spirit", 400, 200, 1.0, "smile", "open"))
    import random
    rnd = random.Random(44)
    for _ in range(40):
        x, y = rnd.uniform(20, 780), rnd.uniform(0, 400)
        pic.add('<path d="M%s,%s v%s" stroke="#fff1b0" stroke-width="3" stroke-linecap="round" '
                'opacity="%s"/>' % (f(x), f(y), f(rnd.uniform(10, 30)), f(rnd.uniform(0.4, 0.9))))
    for _ in range(10):
        pic.add(scene.sparkle(rnd.uniform(40, 760), rnd.uniform(20, 380), rnd.uniform(6, 12)))


@picture
def final5(pic):
    # His blessing: a small glowing dice charm floats down to the siblings.
    _cave(pic, seed=7, moon=False)
    glow(pic, 620, 120, 260, "#e8f0ff", 0.4)
    pic.add('<g opacity="0.6">%s</g>' % figure("spirit", 640, 130, 0.7, "smile", "open", "fade", flip=True))
    pic.add(figure("brother", 170, 280, 1.0, "grin", "stand", "bust"))
    pic.add(figure("sister", 350, 292, 0.95, "smile", "hold", "bust"))
    pic.add('<path d="M520,150 Q440,120 300,170" fill="none" stroke="#fff6d0" stroke-width="3" '
            'stroke-dasharray="4 10"/>')
    glow(pic, 290, 170, 60, "#fff1b0", 0.9)
    pic.add('<path d="M290,140 V156" stroke="#c8352e" stroke-width="3"/>')
    pic.add(golden_dice(290, 170, 26, 10, 1))
    for x, y, r in ((250, 140, 8), (330, 150, 7), (300, 210, 6)):
        pic.add(scene.sparkle(x, y, r))


PICTURES = P
