"""The event pictures where the siblings, the master and his staff appear.

Each function draws one 800 x 544 picture for the moment of the story it stands
under; PICTURES maps the picture's name (the file name without extension) to it.
"""

import people
import scene
import backdrops as bd
from people import figure, golden_dice
from scene import INK, GOLD, NEON, RED, f

P = {}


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

@picture
def palacetop1(pic):
    # Arriving on the top floor: the dark stage, the table of six boxes in one spotlight.
    bd.hall(pic, "violet", spot=(400, 330, 190))
    bd.table_with_boxes(pic, 400, 320, 0.8)
    pic.add(figure("brother", 250, 350, 0.72, crop="half", back=True))
    pic.add(figure("sister", 560, 360, 0.68, crop="half", back=True))


@picture
def gambler1(pic):
    # The master steps into the light and greets his guests.
    bd.hall(pic, "violet", spot=(400, 360, 200))
    glow(pic, 400, 170, 190, "#d7b0ff", 0.35)
    pic.add(figure("master", 400, 150, 0.62, "grin", "open"))
    bd.table_with_boxes(pic, 400, 372, 0.82)
    for x, y, r in ((250, 120, 10), (560, 90, 8), (600, 200, 12), (210, 230, 7)):
        pic.add(scene.sparkle(x, y, r, "#e8d0ff"))


@picture
def gambler2(pic):
    # Close on the master, hand at his chin: he explains, haughty and amused.
    bd.hall(pic, "dim", spot=None)
    glow(pic, 330, 180, 260, "#8a5ac0", 0.45)
    pic.add(figure("master", 330, 205, 1.35, "normal", "think", "bust"))


@picture
def gambler3(pic):
    # "You!" - the master points at the siblings with a grin.
    bd.hall(pic, "violet", spot=(300, 420, 170))
    pic.add(figure("master", 300, 170, 0.95, "grin", "point", "half"))
    pic.add(scene.speed_lines(640, 120, 60, 420, 24, "#d9b8ff", 0.25, seed=3))


@picture
def gambler4(pic):
    # The siblings stand up to him: Yuto points back, Misaki is uneasy.
    bd.hall(pic, "red", emblem=False, spot=(400, 420, 260))
    pic.add(figure("sister", 200, 250, 1.1, "worried", "stand", "bust"))
    pic.add(figure("brother", 450, 235, 1.15, "angry", "point", "bust"))


@picture
def gambler5(pic):
    # The stake: the uncle's golden dice, held high.
    bd.hall(pic, "gold", spot=(380, 420, 200))
    pic.add(figure("master", 380, 190, 0.95, "smile", "raise", "half"))
    dice_in_hand(pic, "master", 380, 190, 0.95, "raise", size=46, lift=30)


@picture
def gambler6(pic):
    # A beam of light: the deed of the siblings' own office floats over his palm.
    bd.hall(pic, "violet", emblem=False, spot=None)
    hx, hy = people.hand("master", 520, 230, 1.0, "open", flip=True)
    beam = pic.gradient("linear", [(0, "#ffffff", 0), (0.5, "#f0e0ff", 0.75), (1, "#ffffff", 0.2)])
    pic.add('<path d="M%s,0 L%s,0 L%s,%s L%s,%s Z" fill="url(#%s)"/>'
            % (f(hx - 40), f(hx + 40), f(hx + 70), f(hy), f(hx - 70), f(hy), beam))
    pic.add(figure("master", 520, 230, 1.0, "grin", "open", "bust", flip=True))
    pic.add(scene.deed(hx, hy - 110, 90, -6))
    for dx, dy in ((-60, -180), (50, -150), (-40, -40), (60, -60)):
        pic.add(scene.sparkle(hx + dx, hy + dy, 9, "#f4e8ff"))


@picture
def gambler7(pic):
    # The siblings, aghast: their office is on the table too.
    pic.rect(0, 0, 800, 544, "#2a1f48")
    pic.add(scene.speed_lines(400, 220, 120, 560, 64, "#ffffff", 0.45, seed=7, lw=4))
    pic.add(figure("brother", 270, 250, 1.25, "shocked", "stand", "bust"))
    pic.add(figure("sister", 530, 262, 1.2, "shocked", "stand", "bust"))


@picture
def gambler8(pic):
    # The master laughs, hands on his hips.
    bd.hall(pic, "red", spot=(400, 420, 220))
    pic.add('<g transform="rotate(-5 400 300)">%s</g>'
            % figure("master", 400, 165, 0.95, "grin", "hip", "half"))
    for x, y in ((170, 120), (630, 110), (640, 260)):
        pic.add('<path d="M%d,%d l24,-10 M%d,%d l26,4 M%d,%d l20,14" stroke="#ffd0d8" '
                'stroke-width="4" stroke-linecap="round"/>' % (x, y, x, y + 14, x, y + 28))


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
    # The master behind his table and its six boxes, waiting in the dark.
    bd.hall(pic, "dim", spot=(400, 360, 210))
    pic.add(figure("master", 400, 160, 0.72, "normal", "hold", "half"))
    bd.table_with_boxes(pic, 400, 356, 0.86)
    veil(pic, "#05040a", 0.25)


@picture
def gambler11(pic):
    # One box flies open: a cartoon skeleton springs out.
    pic.rect(0, 0, 800, 544, "#1d1430")
    pic.add(scene.speed_lines(400, 200, 80, 600, 72, "#ffe28a", 0.55, seed=11, lw=5))
    glow(pic, 400, 220, 260, "#b04cff", 0.4)
    pic.add(scene.round_table(400, 470, 420, 90))
    pic.add(scene.treasure_box(140, 480, 110, "closed"))
    pic.add(scene.treasure_box(660, 480, 110, "closed"))
    pic.add(scene.treasure_box(400, 500, 260, "skeleton", 4))


@picture
def gambler12(pic):
    # The siblings jump back from the skeleton.
    bd.hall(pic, "violet", emblem=False, spot=(360, 420, 240))
    pic.add(figure("brother", 230, 200, 0.72, "shocked", "cheer", "half"))
    pic.add(figure("sister", 450, 215, 0.68, "shocked", "cheer", "half"))
    pic.add(scene.treasure_box(640, 540, 170, "skeleton", 3))


@picture
def gambler13(pic):
    # The rules of the boxes: his gloved hand over the six boxes.
    bd.hall(pic, "dim", emblem=False, spot=(330, 470, 330))
    pic.add(figure("master", 620, 140, 0.85, "normal", "open", "bust", flip=True))
    pic.add(scene.round_table(330, 420, 380, 110))
    pic.add(bd.boxes_on_table(330, 400, 1.55))


@picture
def gambler14(pic):
    # Taunting, face to face: lit from below in red.
    bd.hall(pic, "red", emblem=False, spot=None)
    pic.add(scene.speed_lines(300, 230, 200, 560, 40, "#ff8090", 0.3, seed=14))
    pic.add(figure("master", 300, 230, 2.1, "grin", "stand", "bust", flip=True))
    under = pic.gradient("linear", [(0, "#ff3040", 0), (1, "#ff3040", 0.35)])
    pic.rect(0, 200, 800, 344, "url(#%s)" % under)


def _rule_board(pic, x, y, title, opened):
    pic.add('<rect x="%s" y="%s" width="300" height="130" rx="14" fill="#241a34" stroke="%s" '
            'stroke-width="4"/>' % (f(x - 150), f(y - 65), GOLD))
    pic.text(x, y - 26, title, 30, GOLD)
    for i in range(3):
        state = "open" if i in opened else "closed"
        pic.add(scene.treasure_box(x - 70 + i * 70, y + 50, 46, state, 2))


@picture
def gambler15(pic):
    # The two rules: closed again every time, or left open to the end.
    bd.hall(pic, "violet", spot=(200, 420, 170))
    pic.add(figure("master", 200, 170, 0.9, "smile", "open", "half"))
    glow(pic, 545, 220, 260, "#e8b63a", 0.25)
    _rule_board(pic, 545, 120, "標準ルール", ())
    pic.add('<path d="M640,158 a16,16 0 1 1 -6,-20" fill="none" stroke="%s" stroke-width="4"/>'
            '<path d="M628,132 l8,8 l6,-10" fill="none" stroke="%s" stroke-width="4"/>' % (GOLD, GOLD))
    _rule_board(pic, 545, 290, "ダブルルール", (0, 2))


@picture
def gambler16(pic):
    # "Duel, or go home with nothing": he points at the siblings.
    bd.hall(pic, "red", spot=(520, 420, 180))
    pic.add(figure("master", 520, 170, 1.0, "angry", "point", "half", flip=True))
    pic.add(figure("brother", 130, 360, 0.62, crop="half", back=True))
    pic.add(figure("sister", 270, 372, 0.58, crop="half", back=True))


@picture
def gambler17(pic):
    # Yuto boasts of his luck.
    bd.hall(pic, "gold", emblem=False, spot=(360, 420, 200))
    pic.add(figure("brother", 360, 190, 0.95, "grin", "hip", "half"))
    for x, y, r in ((230, 110, 14), (500, 90, 10), (520, 230, 8), (200, 250, 9)):
        pic.add(scene.sparkle(x, y, r, "#fff1b0"))


@picture
def gambler18(pic):
    # Misaki cuts him down to size.
    bd.hall(pic, "violet", emblem=False, spot=(480, 420, 200))
    pic.add(figure("brother", 150, 300, 0.85, "worried", "stand", "bust"))
    pic.add(figure("sister", 480, 190, 0.95, "angry", "point", "half", flip=True))


@picture
def gambler19(pic):
    # Hand on his heart: the master swears he keeps his word.
    bd.hall(pic, "gold", spot=None)
    glow(pic, 400, 200, 280, "#ffe08a", 0.3)
    pic.add(figure("master", 400, 200, 1.2, "smile", "hold", "bust"))


# ------------------------------------------------ the forfeit

@picture
def gambler20(pic):
    # "You forfeit?" - the master is displeased.
    bd.hall(pic, "red", emblem=False, spot=None)
    glow(pic, 420, 200, 250, "#ff4050", 0.35)
    pic.add(figure("master", 420, 215, 1.3, "angry", "stand", "bust"))


@picture
def gambler21(pic):
    # He turns away in contempt; the siblings stand small.
    bd.hall(pic, "dim", spot=(500, 420, 200))
    pic.add(figure("master", 500, 170, 0.95, "smile", "hip", "half", flip=True))
    pic.add(figure("brother", 110, 330, 0.6, "sad", "stand", "bust"))
    pic.add(figure("sister", 230, 338, 0.57, "worried", "stand", "bust"))


@picture
def gambler22(pic):
    # The siblings, beaten without a fight.
    pic.rect(0, 0, 800, 544, "#141226")
    glow(pic, 400, 120, 300, "#6a7ab0", 0.35)
    pic.add(figure("brother", 280, 255, 1.15, "sad", "stand", "bust"))
    pic.add(figure("sister", 510, 262, 1.1, "worried", "hold", "bust"))


@picture
def gambler23(pic):
    # His spell: a violet circle opens under the siblings' feet.
    bd.hall(pic, "violet", emblem=False, spot=None)
    pic.add(scene.magic_circle(230, 455, 190, 55, NEON))
    beam = pic.gradient("linear", [(0, NEON, 0), (1, NEON, 0.5)])
    pic.add('<path d="M40,0 L420,0 L420,455 L40,455 Z" fill="url(#%s)"/>' % beam)
    pic.add(figure("brother", 180, 230, 0.4, "shocked", "cheer"))
    pic.add(figure("sister", 290, 240, 0.38, "shocked", "stand"))
    pic.add(figure("master", 580, 170, 0.9, "grin", "raise", "half"))
    hx, hy = people.hand("master", 580, 170, 0.9, "raise")
    glow(pic, hx, hy, 60, "#e0b0ff", 0.8)


@picture
def gambler24(pic):
    # Triumph: the golden dice and the deed are his.
    bd.hall(pic, "red", spot=(400, 420, 230))
    pic.add(figure("master", 400, 175, 0.9, "grin", "cheer", "half"))
    hx, hy = people.hand("master", 400, 175, 0.9, "cheer", side=-1)
    pic.add(scene.deed(hx, hy - 50, 56, -10))
    hx, hy = people.hand("master", 400, 175, 0.9, "cheer", side=1)
    glow(pic, hx, hy - 30, 70, "#ffe58a", 0.7)
    pic.add(golden_dice(hx, hy - 34, 36, 10, 6))
    pic.add(figure("brother", 100, 345, 0.58, "shocked", "stand", "bust"))
    pic.add(figure("sister", 680, 352, 0.55, "shocked", "stand", "bust", flip=True))


@picture
def gambler25(pic):
    # Masked guards take the siblings by the arms.
    bd.hall(pic, "red", emblem=False, spot=(400, 420, 260))
    pic.add(figure("guard", 150, 160, 0.85, "angry", "hold", "half"))
    pic.add(figure("guard", 650, 160, 0.85, "normal", "hold", "half", flip=True))
    pic.add(figure("brother", 330, 225, 0.72, "shocked", "stand", "half"))
    pic.add(figure("sister", 480, 238, 0.68, "shocked", "stand", "half"))


# ------------------------------------------------ the victory

@picture
def gambler26(pic):
    # The skeleton was his: the master cannot believe it.
    pic.rect(0, 0, 800, 544, "#231a3c")
    pic.add(scene.speed_lines(430, 200, 150, 600, 60, "#ffffff", 0.4, seed=26, lw=4))
    pic.add(figure("master", 430, 200, 1.15, "shocked", "stand", "bust"))
    pic.add(scene.treasure_box(130, 540, 200, "skeleton", 3))


@picture
def gambler27(pic):
    # "Lost, have I..." - he bows his head under a dimmed spotlight.
    bd.hall(pic, "dim", emblem=False, spot=(400, 420, 180))
    pic.add(figure("master", 400, 225, 1.25, "sad", "stand", "bust"))
    veil(pic, "#0a0812", 0.3)


@picture
def gambler28(pic):
    # He keeps his word: the golden dice and the deed go back.
    bd.hall(pic, "gold", spot=(400, 420, 300))
    pic.add(figure("brother", 150, 235, 0.72, "smile", "stand", "half"))
    pic.add(figure("sister", 300, 245, 0.68, "grin", "hold", "half"))
    pic.add(figure("master", 590, 175, 0.9, "normal", "open", "half", flip=True))
    hx, hy = people.hand("master", 590, 175, 0.9, "open", flip=True)
    glow(pic, hx, hy - 24, 60, "#ffe58a", 0.7)
    pic.add(golden_dice(hx, hy - 26, 34, -6))
    pic.add(scene.deed(hx - 20, hy - 110, 56, 8))


# ------------------------------------------------ the defeat

@picture
def forfeiture(pic):
    # Working off the debt in the palace: a mop and a tray instead of their office.
    bd.casino_floor(pic)
    pic.add(figure("dealer", 660, 150, 0.6, "grin", "hip", "half", flip=True))
    k = 0.85
    hx1, hy1 = people.hand("brother", 250, 200, k, "hold", side=-1)
    pic.add('<path d="M%s,%s L%s,%s" stroke="%s" stroke-width="9" stroke-linecap="round"/>'
            '<path d="M%s,%s L%s,%s" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
            % (f(hx1 - 70), f(hy1 + 260), f(hx1 + 50), f(hy1 - 200), INK,
               f(hx1 - 70), f(hy1 + 260), f(hx1 + 50), f(hy1 - 200), "#c8a070"))
    pic.add(figure("brother", 250, 200, k, "sad", "hold", "half"))
    pic.add(figure("sister", 470, 210, 0.8, "worried", "hold", "half"))
    hx, hy = people.hand("sister", 470, 210, 0.8, "hold")
    pic.add('<ellipse cx="%s" cy="%s" rx="70" ry="14" fill="#c0c4cc" stroke="%s" stroke-width="3"/>'
            % (f(hx - 12), f(hy - 6), INK))
    for dx in (-40, -10, 20):
        pic.add('<path d="M%s,%s l-8,-34 h20 l-8,34 z" fill="#e8a0b0" stroke="%s" stroke-width="2"/>'
                % (f(hx - 12 + dx), f(hy - 10), INK))


@picture
def forfeiture2(pic):
    # The office is gone: packed boxes, a notice on the door, and Misaki's fury.
    bd.office_night(pic)
    for x, y in ((60, 330), (110, 290), (640, 340)):
        pic.add('<rect x="%d" y="%d" width="90" height="70" fill="#c8a070" stroke="%s" '
                'stroke-width="3"/><path d="M%d,%d h90" stroke="%s" stroke-width="2"/>'
                % (x, y, INK, x, y + 14, INK))
    pic.add('<rect x="290" y="70" width="120" height="150" fill="#f7f0dc" stroke="%s" stroke-width="3"/>'
            % INK)
    pic.text(350, 118, "差押", 34, "#c8352e", outline=3)
    pic.text(350, 160, "ダイスパレス", 17, INK, outline=0)
    pic.add('<path d="M310,180 h80 M310,198 h60" stroke="#8a8070" stroke-width="3"/>')
    pic.add(figure("brother", 200, 240, 0.85, "sad", "hold", "half"))
    pic.add(figure("sister", 500, 200, 0.92, "angry", "point", "half", flip=True))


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


@picture
def vault2(pic):
    # Inside: everything the master ever won, heaped to the ceiling.
    bd.vault(pic)
    pic.add(scene.coins(2, -60, 300, 440, 150, 120, 11))
    pic.add(scene.coins(3, 500, 860, 440, 170, 120, 11))
    pic.add(figure("brother", 330, 230, 0.72, "shocked", "stand", "half"))
    pic.add(figure("sister", 480, 238, 0.68, "smile", "hold", "half"))
    for x, y, r in ((120, 250, 14), (700, 230, 12), (400, 110, 10), (640, 330, 9)):
        pic.add(scene.sparkle(x, y, r))


@picture
def vault3(pic):
    # Yuto holds up a gold coin as big as his hand; Misaki looks at the deeds of others.
    bd.vault(pic, seed=6)
    pic.add(figure("sister", 570, 245, 1.0, "normal", "think", "bust"))
    pic.add(figure("brother", 280, 225, 1.1, "grin", "raise", "bust"))
    hx, hy = people.hand("brother", 280, 225, 1.1, "raise")
    pic.add('<circle cx="%s" cy="%s" r="30" fill="%s" stroke="%s" stroke-width="3"/>'
            '<circle cx="%s" cy="%s" r="20" fill="none" stroke="%s" stroke-width="2"/>'
            % (f(hx), f(hy - 20), GOLD, INK, f(hx), f(hy - 20), scene.shade(GOLD, 0.4)))
    pic.add(scene.sparkle(hx + 34, hy - 44, 12))


@picture
def vault4(pic):
    # A jewelled crown on top of a heap: Yuto reaches for it.
    bd.vault(pic, seed=7)
    pic.add(scene.coins(4, 430, 820, 440, 190, 140, 11))
    pic.add('<path d="M560,262 L572,222 L592,246 L612,214 L632,246 L652,222 L664,262 Z" fill="%s" '
            'stroke="%s" stroke-width="3"/>' % (GOLD, INK))
    for x, c in ((584, "#d8324a"), (612, "#3aa0e0"), (640, "#4ad07a")):
        pic.add('<circle cx="%d" cy="252" r="6" fill="%s" stroke="%s" stroke-width="2"/>' % (x, c, INK))
    pic.add(scene.sparkle(620, 196, 16))
    pic.add(figure("brother", 270, 200, 0.9, "grin", "point", "half"))


@picture
def vault5(pic):
    # The heap gives way: Yuto is buried to the chest, Misaki is not amused.
    bd.vault(pic, seed=9)
    pic.add(figure("brother", 300, 290, 0.9, "shocked", "cheer", "half"))
    pic.add(scene.coins(5, 80, 540, 470, 120, 150, 12))
    pic.add(figure("sister", 580, 200, 0.85, "angry", "hip", "half"))
    for x, y in ((250, 170), (350, 160), (200, 260)):
        pic.add('<ellipse cx="%d" cy="%d" rx="10" ry="5" fill="%s" stroke="%s" stroke-width="2" '
                'transform="rotate(30 %d %d)"/>' % (x, y, GOLD, INK, x, y))


@picture
def vault6(pic):
    # The master in the gold light: only a double-rule winner may see this.
    bd.vault(pic, seed=10)
    glow(pic, 400, 200, 300, "#ffe9a0", 0.4)
    pic.add(figure("master", 400, 215, 1.2, "normal", "open", "bust", flip=True))


@picture
def vault7(pic):
    # An old stone gate at the back of the vault, sealed with paper charms.
    bd.vault(pic, seed=12)
    pic.add('<path d="M470,390 L470,150 Q560,60 650,150 L650,390 Z" fill="#5a5660" stroke="%s" '
            'stroke-width="4"/>' % INK)
    pic.add('<path d="M494,390 L494,160 Q560,94 626,160 L626,390 Z" fill="#3a2416" stroke="%s" '
            'stroke-width="3"/><path d="M560,110 V390" stroke="%s" stroke-width="3"/>' % (INK, INK))
    for x, y in ((530, 200), (590, 230), (540, 290)):
        pic.add('<rect x="%d" y="%d" width="20" height="56" fill="#f4ecd0" stroke="%s" stroke-width="2"/>'
                '<path d="M%d,%d v36" stroke="#c8352e" stroke-width="3"/>' % (x - 10, y, INK, x, y + 10))
    pic.add('<path d="M470,140 Q560,170 650,140" fill="none" stroke="#e9dcc0" stroke-width="8"/>')
    pic.add(figure("master", 190, 175, 0.85, "normal", "point", "half"))
    pic.add(figure("brother", 470, 330, 0.5, "worried", "stand", "half", flip=True))
    pic.add(figure("sister", 660, 338, 0.47, "worried", "hold", "half", flip=True))


@picture
def vault8(pic):
    # Through the gate: a whirl of light carries the siblings away.
    pic.rect(0, 0, 800, 544, "#140e22")
    g = pic.gradient("radial", [(0, "#ffffff"), (0.3, "#e0c0ff"), (0.7, NEON, 0.6), (1, NEON, 0)])
    pic.add('<ellipse cx="400" cy="230" rx="330" ry="280" fill="url(#%s)"/>' % g)
    pic.add(scene.speed_lines(400, 230, 90, 600, 80, "#ffffff", 0.55, seed=8, lw=3))
    for i in range(6):
        pic.add('<ellipse cx="400" cy="230" rx="%d" ry="%d" fill="none" stroke="#f4e8ff" '
                'stroke-width="3" opacity="%s" transform="rotate(%d 400 230)"/>'
                % (60 + i * 40, 30 + i * 26, f(0.7 - i * 0.1), i * 23))
    pic.add(figure("brother", 350, 250, 0.36, pose="cheer", back=True))
    pic.add(figure("sister", 450, 258, 0.34, pose="stand", back=True))


# ------------------------------------------------ the temple

@picture
def temple1(pic):
    # Behind the vault, under the open sky: the old mountain temple at night.
    bd.temple_outside(pic)
    pic.add(figure("brother", 330, 420, 0.34, back=True))
    pic.add(figure("sister", 470, 426, 0.32, back=True))


@picture
def temple2(pic):
    # Inside the hall: an old altar, candles, a carved dice on the altar stone.
    pic.rect(0, 0, 800, 544, "#1a1420")
    for x in (80, 250, 550, 720):
        pic.add('<rect x="%d" y="0" width="40" height="420" fill="#5a2a22" stroke="%s" stroke-width="3"/>'
                % (x - 20, INK))
    pic.add('<path d="M0,60 H800 M0,80 H800" stroke="#3a2416" stroke-width="10"/>')
    g = pic.gradient("radial", [(0, "#ffcf6a", 0.6), (1, "#ffcf6a", 0)])
    pic.add('<ellipse cx="400" cy="260" rx="300" ry="240" fill="url(#%s)"/>' % g)
    pic.add('<rect x="300" y="230" width="200" height="150" fill="#5a3a24" stroke="%s" stroke-width="3"/>'
            '<rect x="280" y="220" width="240" height="20" fill="#7a4a2c" stroke="%s" stroke-width="3"/>'
            % (INK, INK))
    pic.add('<rect x="360" y="150" width="80" height="70" rx="6" fill="#8a8a90" stroke="%s" stroke-width="3"/>'
            % INK)
    pic.add(golden_dice(400, 182, 40, 0, 1))
    for x in (320, 480):
        pic.add('<rect x="%d" y="180" width="12" height="40" fill="#f4ecd0" stroke="%s" stroke-width="2"/>'
                '<path d="M%d,178 q-6,-10 0,-20 q6,10 0,20 z" fill="#ffb040" stroke="%s" stroke-width="1.5"/>'
                % (x - 6, INK, x, INK))
        glow(pic, x, 168, 40, "#ffd36a", 0.7)
    pic.rect(0, 420, 800, 124, "#3a2616")
    pic.add('<path d="M0,420 H800" stroke="%s" stroke-width="3"/>' % INK)
    pic.add(figure("brother", 300, 370, 0.6, pose="hold", crop="half", back=True))
    pic.add(figure("sister", 500, 376, 0.57, pose="hold", crop="half", back=True))


@picture
def temple3(pic):
    # The first pale light over the temple roof; the siblings on its steps.
    bd.temple_outside(pic, seed=9, dawn=0.45)
    pic.add(figure("brother", 360, 300, 0.36, "smile", "stand"))
    pic.add(figure("sister", 450, 306, 0.34, "normal", "hold"))


# ------------------------------------------------ dawn and home

def _fading_tower(pic, x, base, opacity):
    pic.add('<g opacity="%s"><rect x="%s" y="%s" width="70" height="%s" fill="#1e1a26" stroke="%s" '
            'stroke-width="2"/>' % (f(opacity), f(x - 35), f(base - 230), 230, INK))
    for i in range(7):
        pic.add('<rect x="%s" y="%s" width="50" height="6" fill="%s"/>'
                % (f(x - 25), f(base - 210 + i * 30), GOLD))
    pic.add('<rect x="%s" y="%s" width="30" height="30" rx="5" fill="none" stroke="%s" '
            'stroke-width="3" transform="rotate(15 %s %s)"/></g>'
            % (f(x - 15), f(base - 270), NEON, f(x), f(base - 255)))


@picture
def final1(pic):
    # Dawn: the palace fades from the mountain like a ghost.
    bd.dawn(pic, 0.2)
    _fading_tower(pic, 160, 300, 0.45)
    pic.add(figure("brother", 330, 350, 0.5, crop="half", back=True))
    pic.add(figure("sister", 450, 356, 0.47, crop="half", back=True))


@picture
def final2(pic):
    # The master's farewell in the morning sky.
    bd.dawn(pic, 0.4, seed=12)
    pic.add('<g opacity="0.6">%s</g>' % figure("master", 400, 180, 1.05, "smile", "raise", "bust"))
    pic.add(figure("brother", 300, 420, 0.42, back=True))
    pic.add(figure("sister", 500, 426, 0.4, back=True))


@picture
def final3(pic):
    # Uncle Genzo comes running up the road, crying with relief.
    bd.dawn(pic, 0.6, seed=13)
    pic.add(figure("brother", 170, 235, 0.7, "smile", "hip", "half"))
    pic.add(figure("sister", 320, 245, 0.66, "normal", "hold", "half"))
    pic.add(figure("uncle", 540, 215, 0.72, "sad", "cheer", "half"))


@picture
def final4(pic):
    # Home with the golden dice, in the morning sun.
    bd.dawn(pic, 0.85, seed=14)
    pic.add(figure("brother", 210, 220, 0.74, "grin", "cheer", "half"))
    pic.add(figure("uncle", 600, 235, 0.7, "smile", "hold", "half"))
    pic.add(figure("sister", 400, 205, 0.76, "smile", "raise", "half"))
    dice_in_hand(pic, "sister", 400, 205, 0.76, "raise", size=40, lift=28)


@picture
def final5(pic):
    # The golden dice close up, between two grinning faces.
    bd.dawn(pic, 1.0, seed=15)
    pic.add(figure("sister", 170, 290, 1.1, "smile", "stand", "bust"))
    pic.add(figure("brother", 630, 290, 1.05, "grin", "stand", "bust", flip=True))
    glow(pic, 400, 200, 170, "#fff1b0", 0.9)
    pic.add(golden_dice(400, 205, 120, -10, 5))
    for x, y, r in ((320, 120, 16), (480, 110, 12), (470, 300, 14), (330, 290, 10)):
        pic.add(scene.sparkle(x, y, r))


PICTURES = P
