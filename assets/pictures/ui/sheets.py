"""Sprite sheets of the duel, menu, character and rule screens.

Usage: sheets.py [--lang en] NAME OUT.svg   (NAME is the sheet's file stem, e.g. treasure_c)

Every sheet is a grid of fixed-size cells that the game copies out whole; the cell
sizes and their order are the contract with the screens, so they live in LAYOUT and
nowhere else. The sheets with lettering can be drawn in English too: the same cells at
the same places, only the words change.
"""

import math
import sys

from svgkit import (INK, GOLD, RED, NEON, WOOD, BEIGE, SKY_TOP, SKY_LOW, PALACE, MOON,
                    WHITE, GREEN, mix, shade, tint, g, rect, circle, ellipse, path,
                    poly, line, text, fit, linear, radial, document, star, sparkle,
                    die, words, lettering, Lang, take_lang, MEDIUM, EXTRABOLD)

# name: (cell width, cell height, columns, rows)
LAYOUT = {
    "treasure_c": (48, 48, 4, 1),   # closed, open empty, open with treasure, skeleton
    "judgement": (192, 64, 1, 2),   # safe, out
    "G_Start": (192, 64, 1, 1),
    "win": (550, 64, 1, 3),         # player 1, player 2, the computer
    "R_Select": (256, 160, 2, 1),   # standard rule, double rule
    "mode": (128, 192, 4, 1),       # story, two players, against the computer, staff
    "menu": (256, 96, 1, 1),
    "C_selectt": (690, 70, 1, 1),
    "C_selects": (256, 48, 1, 3),   # player 1, player 2, the computer's character
}

P1 = "#e0483d"
P2 = "#4f7be0"
COM = NEON
DARK = "#120e18"


def size_of(name):
    w, h, cols, rows = LAYOUT[name]
    return w * cols, h * rows


# ---------------------------------------------------------------- shared pieces

def panel(x, y, w, h, ident, frame=GOLD, inner=True):
    """Dark lacquered panel with a thin gold inlay, the look of every screen plate."""
    out = (rect(x, y, w, h, "url(#%s)" % ident, sw=0)
           + rect(x + 3.5, y + 3.5, w - 7, h - 7, "none", stroke=frame, sw=1.5, rx=4))
    if inner:
        out += rect(x + 6.5, y + 6.5, w - 13, h - 13, "none", stroke=shade(frame, 0.55),
                    sw=1, rx=2)
    return out


def panel_gradients():
    return [linear("plate", [(0, mix(PALACE, NEON, 0.12), 1), (1, DARK, 1)]),
            radial("glow", [(0, GOLD, 0.35), (1, GOLD, 0)])]


def corner_dice(x, y, w, h, size=14):
    """Small dice in two corners, the palace's emblem."""
    return (die(x + 16, y + h / 2, size, 5, rot=-12, sw=1.5)
            + die(x + w - 16, y + h / 2, size, 3, rot=12, sw=1.5))


# ---------------------------------------------------------------- treasure boxes
# Drawn on a 96-unit grid and halved, so the ink lines come out 1.5 px wide.

def chest_body(open_):
    wood, dark = WOOD, shade(WOOD, 0.3)
    top = 50 if open_ else 46
    parts = [
        rect(14, top, 68, 82 - top, wood, sw=3),
        rect(62, top + 1.5, 18.5, 82 - top - 3, dark, sw=0),               # side in shadow
        rect(22, top, 8, 82 - top, GOLD, sw=2.5),                         # bands
        rect(66, top, 8, 82 - top, shade(GOLD, 0.2), sw=2.5),
        rect(14, top, 68, 6, GOLD, sw=2.5),                               # rim
        rect(12, 78, 72, 6, shade(GOLD, 0.15), sw=2.5, rx=2),             # foot
    ]
    if not open_:
        parts += [rect(40, top - 6, 16, 20, GOLD, sw=2.5, rx=3),           # lock plate
                  circle(48, top + 1, 2.6, INK, sw=0),
                  poly([(46.6, top + 2), (49.4, top + 2), (50.2, top + 8), (45.8, top + 8)],
                       INK, sw=0)]
    return "".join(parts)


def chest_closed():
    wood = tint(WOOD, 0.12)
    lid = path("M14,46 L14,32 Q14,14 48,14 Q82,14 82,32 L82,46 Z", wood, sw=3)
    lid_shadow = path("M64,17 Q82,20 82,32 L82,46 L64,46 Z", shade(WOOD, 0.2), sw=0)
    bands = (path("M22,46 L22,22 Q25,18.5 30,17.6 L30,46 Z", GOLD, sw=2.5)
             + path("M66,46 L66,17.6 Q71,18.5 74,22 L74,46 Z", shade(GOLD, 0.2), sw=2.5))
    shine = path("M20,30 Q22,21 34,19", "none", stroke=tint(WOOD, 0.5), sw=2.5)
    return lid + lid_shadow + bands + shine + chest_body(False)


def chest_open_back():
    """The lid thrown back and the dark inside, drawn before what pokes out of it."""
    under = shade(WOOD, 0.45)
    lid = path("M18,40 L12,14 Q48,2 84,14 L78,40 Z", under, sw=3)
    bands = (path("M24,40 L20,11.5 L27,9.8 L30,40 Z", shade(GOLD, 0.3), sw=2.5)
             + path("M66,40 L69,9.8 L76,11.5 L72,40 Z", shade(GOLD, 0.3), sw=2.5))
    inside = poly([(14, 50), (82, 50), (78, 38), (18, 38)], shade(WOOD, 0.72), sw=3)
    return lid + bands + inside


def stage_cell(i, glow, glow_alpha):
    """The floor under one box: dark, with the spotlight's pool of light."""
    return g(rect(0, 0, 96, 96, "url(#floor)", sw=0),
             ellipse(48, 58, 46, 38, "url(#%s)" % glow, sw=0, opacity=glow_alpha),
             ellipse(48, 84, 38, 6, INK, sw=0, opacity=0.55))


def skeleton_box():
    """The box with the skeleton popping out of it (the last frame; also the game's icon)."""
    bone = "#f3efe6"
    bone_dark = mix(bone, INK, 0.25)
    skull = (path("M28,30 Q28,6 48,6 Q68,6 68,30 Q68,38 61,41 L61,48 L35,48 L35,41 Q28,38 28,30 Z",
                  bone, sw=3)
             + path("M60,9 Q68,14 68,30 Q68,38 61,41 L61,48 L55,48 Q62,30 60,9 Z", bone_dark, sw=0)
             + ellipse(40, 27, 6, 7, INK, sw=0) + ellipse(56, 27, 6, 7, INK, sw=0)
             + circle(41.5, 26, 2, "#9dff7a", sw=0) + circle(57.5, 26, 2, "#9dff7a", sw=0)
             + poly([(48, 33), (45, 39), (51, 39)], INK, sw=0)
             + line(40, 42, 40, 48, sw=2) + line(46, 42, 46, 48, sw=2)
             + line(52, 42, 52, 48, sw=2) + line(58, 42, 58, 48, sw=2))
    fingers = "M74,48 L79,32 M78,28 L74,19 M80,27 L80,17 M83,28 L87,20 M84,32 L90,30"
    hand = (path(fingers, "none", stroke=INK, sw=8)
            + ellipse(80.5, 29, 6.5, 5.5, bone, sw=3)
            + path(fingers, "none", stroke=bone, sw=4)
            + ellipse(80.5, 29, 4.5, 3.5, bone, sw=0))
    return chest_open_back() + hand + skull + chest_body(True)


def treasure_frames():
    frames = []
    # 0: closed
    frames.append(stage_cell(0, "lamp", 0.9) + chest_closed())
    # 1: opened and empty (safe)
    frames.append(stage_cell(1, "lamp", 0.9) + chest_open_back()
                  + path("M30,47 Q48,42 66,47", "none", stroke=shade(WOOD, 0.5), sw=2)
                  + chest_body(True) + sparkle(78, 22, 7) + sparkle(16, 54, 4))
    # 2: opened, full of gold
    coins = ""
    for cx, cy in [(26, 44), (38, 40), (50, 42), (62, 40), (72, 45), (32, 34), (46, 32),
                   (58, 33), (40, 26), (52, 25)]:
        coins += ellipse(cx, cy, 8, 5.5, GOLD, sw=2) + ellipse(cx, cy - 0.8, 4.2, 2.4, tint(GOLD, 0.45), sw=0)
    gem = poly([(46, 14), (56, 14), (60, 20), (51, 29), (42, 20)], RED, sw=2.5)
    gem += poly([(46, 14), (51, 20), (56, 14)], tint(RED, 0.4), sw=0)
    frames.append(stage_cell(2, "gold", 1.0) + chest_open_back() + coins + gem
                  + chest_body(True) + sparkle(20, 20, 8) + sparkle(78, 26, 6)
                  + sparkle(68, 10, 4))
    # 3: the skeleton pops out
    frames.append(stage_cell(3, "eerie", 1.0) + skeleton_box())
    defs = [radial("lamp", [(0, GOLD, 0.28), (1, GOLD, 0)]),
            radial("gold", [(0, GOLD, 0.65), (0.6, GOLD, 0.2), (1, GOLD, 0)]),
            radial("eerie", [(0, "#7dff5a", 0.45), (0.55, NEON, 0.3), (1, NEON, 0)]),
            linear("floor", [(0, "#241c34", 1), (1, "#100c16", 1)])]
    cells = [g(f, transform="translate(%d,0) scale(0.5)" % (48 * i)) for i, f in enumerate(frames)]
    return defs, cells


# ---------------------------------------------------------------- lettering plates

def judgement(lang):
    defs = panel_gradients() + [
        linear("safe", [(0, "#1f3a2a", 1), (1, DARK, 1)]),
        linear("out", [(0, "#4a1020", 1), (1, DARK, 1)])]
    safe = (panel(0, 0, 192, 64, "safe", frame=GOLD)
            + ellipse(96, 32, 80, 26, "url(#glow)", sw=0)
            + words(lang, 110, 43, "セーフ！", "SAFE!", 30, room=124, fill="#8ef08a", sw=5)
            + circle(28, 32, 10, "none", stroke=INK, sw=7)
            + circle(28, 32, 10, "none", stroke="#8ef08a", sw=3.5))
    out = (panel(0, 64, 192, 64, "out", frame=GOLD)
           + ellipse(96, 96, 80, 26, "url(#glow)", sw=0)
           + words(lang, 110, 107, "アウト！", "OUT!", 30, room=124, fill="#ff5a5a", sw=5)
           + path("M19,87 L37,105 M37,87 L19,105", "none", stroke=INK, sw=8)
           + path("M19,87 L37,105 M37,87 L19,105", "none", stroke="#ff5a5a", sw=4))
    return defs, [safe, out]


def game_start(lang):
    defs = panel_gradients()
    body = (panel(0, 0, 192, 64, "plate")
            + ellipse(96, 32, 90, 28, "url(#glow)", sw=0)
            + text(99, 25, "GAME", 13, fill=tint(GOLD, 0.3), sw=3, family="IPAPGothic",
                   spacing=6)
            + words(lang, 96, 50, "ゲームスタート", "START!", 22, room=150, en_size=24,
                    weight=EXTRABOLD, fill=GOLD, sw=4)
            + die(52, 20, 12, 1, rot=-15, sw=1.5) + die(146, 20, 12, 6, rot=15, sw=1.5))
    return defs, [body]


def win(lang):
    rows = [("プレイヤー１の勝ち！", "Player 1 Wins!", P1, "1P"),
            ("プレイヤー２の勝ち！", "Player 2 Wins!", P2, "2P"),
            ("コンピューターの勝ち！", "The Computer Wins!", COM, "COM")]
    defs = panel_gradients() + [linear("row%d" % i, [(0, mix(c, DARK, 0.55), 1), (1, DARK, 1)])
                                for i, (_, _, c, _) in enumerate(rows)]
    cells = []
    for i, (ja, en, colour, tag) in enumerate(rows):
        y = 64 * i
        crown = path("M0,16 L0,2 L7,9 L13,0 L19,9 L26,2 L26,16 Z", GOLD, sw=2)
        crown += circle(13, 0, 2.2, RED, sw=1.2)
        cells.append(
            panel(0, y, 550, 64, "row%d" % i)
            + ellipse(275, y + 32, 230, 28, "url(#glow)", sw=0)
            + g(crown, transform="translate(34,%d)" % (y + 18))
            + g(crown, transform="translate(490,%d)" % (y + 18))
            + text(47, y + 50, tag, 12, fill=colour, sw=3, family="IPAPGothic")
            + text(503, y + 50, tag, 12, fill=colour, sw=3, family="IPAPGothic")
            + words(lang, 275, y + 45, ja, en, fit(ja, 340, 34), room=340, en_size=34,
                    weight=EXTRABOLD, fill=GOLD, sw=5)
            + line(96, y + 53, 454, y + 53, stroke=colour, sw=2.5))
    return defs, cells


# ---------------------------------------------------------------- rule panels

def small_chest(x, y, open_):
    """A treasure box at a quarter of its duel size, for the rule diagrams."""
    art = chest_open_back() + chest_body(True) if open_ else chest_closed()
    return g(art, transform="translate(%g,%g) scale(0.3)" % (x, y))


def rule_cell(lang, x, title, colour, lines, diagram):
    """title: (Japanese, English); lines: the Japanese lines and the English ones, which
    share one size so the paragraph reads even."""
    body = panel(x, 0, 256, 160, "plate")
    body += rect(x + 10, 10, 236, 30, mix(colour, DARK, 0.35), stroke=colour, sw=1.5, rx=6)
    body += words(lang, x + 128, 34, title[0], title[1], 22, room=216, fill=WHITE, sw=4)
    body += g(diagram, transform="translate(%d,0)" % x)
    en_size = min(lettering.fit(s, 226, 14, MEDIUM) for s in lines[1]) if lang.en else None
    for k, (ja, en) in enumerate(zip(*lines)):
        body += words(lang, x + 16, 112 + 18 * k, ja, en, 14, en_size=en_size, weight=MEDIUM,
                      fill=BEIGE, sw=3, anchor="start")
    return body


def box_grid(opened):
    """Two rows of three boxes; opened lists the (row, column) cells shown open."""
    return "".join(small_chest(20 + 30 * c, 38 + 26 * r, (r, c) in opened)
                   for r in range(2) for c in range(3))


def rule_select(lang):
    defs = panel_gradients()
    # standard: all six closed again after every safe box, round and round
    std = box_grid(())
    std += (path("M132,60 A13,13 0 1 1 130,82", "none", stroke=GOLD, sw=3)
            + poly([(123, 78), (133, 86), (133, 74)], GOLD, sw=0))
    std += words(lang, 200, 72, "６分の１", "1 in 6", 16, room=88, en_size=18, fill=GOLD, sw=3)
    std += words(lang, 200, 90, "いつまでも", "every time", 12, room=88, weight=MEDIUM, fill=BEIGE,
                 sw=2)
    # double: opened boxes stay open until two are left
    double = box_grid({(0, 0), (0, 1), (0, 2), (1, 0)})
    double += (path("M120,72 L140,72", "none", stroke=GOLD, sw=3)
               + poly([(140, 66), (148, 72), (140, 78)], GOLD, sw=0))
    double += words(lang, 200, 72, "のこり２箱", "2 boxes left", 15, room=88, fill=GOLD, sw=3)
    double += words(lang, 200, 90, "セーフで勝ち", "a safe one wins", 12, room=88, weight=MEDIUM,
                    fill=BEIGE, sw=2)
    cells = [
        rule_cell(lang, 0, ("標準ルール", "Standard Rule"), "#3f8f6a",
                  (["セーフが出るたびに箱を全部", "閉じて配り直す。確率は毎回", "同じ６分の１。"],
                   ["After every safe box, all boxes", "are closed and dealt again. The",
                    "odds stay the same: 1 in 6."]), std),
        rule_cell(lang, 256, ("ダブルルール", "Double Rule"), RED,
                  (["開けた箱は開いたまま。残り", "２箱でセーフを引けば勝ち！", "主が一目置く真剣勝負。"],
                   ["Opened boxes stay open. Pick a", "safe one with two left and win!",
                    "A true duel the master respects."]), double),
    ]
    return defs, cells


# ---------------------------------------------------------------- menu

def tower(cx, base, scale=1.0):
    """The Dice Palace in miniature: black tower, gold-lit windows, neon die on top."""
    s = scale
    body = poly([(cx - 22 * s, base), (cx - 16 * s, base - 70 * s), (cx + 16 * s, base - 70 * s),
                 (cx + 22 * s, base)], PALACE, sw=2)
    body += rect(cx - 19 * s, base - 86 * s, 38 * s, 16 * s, PALACE, sw=2)
    for k in range(4):
        yy = base - 62 * s + k * 15 * s
        for xx in (-10, 0, 10):
            body += rect(cx + (xx - 3) * s, yy, 6 * s, 8 * s, GOLD if (k + xx) % 20 else RED, sw=0)
    body += rect(cx - 24 * s, base - 72 * s, 48 * s, 4 * s, RED, sw=1.5)
    body += g(die(0, 0, 16 * s, 5, fill=NEON, pip=WHITE, sw=1.5),
              transform="translate(%g,%g) rotate(15)" % (cx, base - 96 * s))
    return body


def mode_cell(lang, i, label1, label2, art):
    """label1, label2: the two lines of the mode's name, each (Japanese, English)."""
    x = 128 * i
    body = panel(x, 0, 128, 192, "mplate%d" % i)
    body += g(art, transform="translate(%d,0)" % x)
    body += rect(x + 8, 128, 112, 56, mix(PALACE, INK, 0.3), stroke=shade(GOLD, 0.3), sw=1, rx=6)
    body += words(lang, x + 64, 153, label1[0], label1[1], fit(label1[0], 108, 22), room=100,
                  en_size=22, fill=GOLD, sw=4)
    body += words(lang, x + 64, 176, label2[0], label2[1], fit(label2[0], 108, 17), room=100,
                  en_size=17, fill=BEIGE, sw=3)
    return body


def mode(lang):
    skies = [(SKY_TOP, SKY_LOW), ("#2a1630", "#5a2040"), ("#141a3a", "#2b4a6b"), ("#1c1428", "#3b2a5a")]
    defs = [linear("mplate%d" % i, [(0, a, 1), (1, DARK, 1)]) for i, (a, b) in enumerate(skies)]
    defs += [radial("spot", [(0, WHITE, 0.55), (1, WHITE, 0)]),
             radial("neon", [(0, NEON, 0.6), (1, NEON, 0)])]
    # story: the tower under the moon
    story = (path("M100,18 A12,12 0 1 0 108,38 A10,10 0 1 1 100,18 Z", MOON, sw=0)
             + star(24, 22, 3) + star(40, 48, 2) + star(110, 66, 2)
             + path("M8,124 Q40,96 64,112 Q90,96 120,120 L120,126 L8,126 Z", shade(GREEN, 0.6), sw=2)
             + tower(64, 118, 1.0))
    # two players: red and blue dice face to face
    two = (ellipse(64, 80, 56, 40, "url(#spot)", sw=0)
           + g(die(0, 0, 40, 1, fill=P1, pip=WHITE, sw=2), transform="translate(38,72) rotate(-14)")
           + g(die(0, 0, 40, 6, fill=P2, pip=WHITE, sw=2), transform="translate(90,72) rotate(14)")
           + text(38, 118, "1P", 16, fill=P1, sw=3, family="IPAPGothic")
           + text(90, 118, "2P", 16, fill=P2, sw=3, family="IPAPGothic")
           + text(64, 40, "VS", 22, fill=GOLD, sw=4, family="IPAPGothic"))
    # against the computer: a masked dealer's monitor
    com = (ellipse(64, 76, 56, 44, "url(#neon)", sw=0)
           + rect(26, 30, 76, 56, "#2a2f4a", sw=2.5, rx=6)
           + rect(32, 36, 64, 44, "#0d1326", sw=2, rx=3)
           + path("M44,52 Q52,46 60,52 Q52,56 44,52 Z M68,52 Q76,46 84,52 Q76,56 68,52 Z",
                  NEON, sw=1.5)
           + path("M50,68 Q64,74 78,68", "none", stroke=NEON, sw=2)
           + rect(54, 86, 20, 8, "#2a2f4a", sw=2) + rect(40, 94, 48, 6, "#2a2f4a", sw=2, rx=2)
           + g(die(0, 0, 22, 1, fill=P1, pip=WHITE, sw=1.5), transform="translate(24,108) rotate(-10)")
           + text(104, 118, "COM", 13, fill=NEON, sw=3, family="IPAPGothic"))
    # staff roll: a film reel and a scroll of names
    reel = circle(46, 58, 26, "#3a3346", sw=2.5)
    for k in range(6):
        a = k * math.pi / 3
        reel += circle(46 + 14 * math.cos(a), 58 + 14 * math.sin(a), 6, mix(PALACE, INK, 0.4), sw=1.5)
    reel += circle(46, 58, 4, GOLD, sw=1.5)
    scroll = (rect(70, 40, 44, 74, BEIGE, sw=2, rx=2)
              + "".join(line(76, 52 + 9 * k, 108 - (k % 3) * 6, 52 + 9 * k, stroke=shade(BEIGE, 0.5), sw=2)
                        for k in range(7))
              + rect(66, 36, 52, 7, WOOD, sw=2, rx=3) + rect(66, 111, 52, 7, WOOD, sw=2, rx=3))
    staff = (ellipse(64, 70, 58, 46, "url(#spot)", sw=0) + reel + scroll
             + star(24, 104, 7, fill=GOLD, sw=1.5) + star(106, 24, 5, fill=GOLD, sw=1.5))
    cells = [mode_cell(lang, 0, ("ストーリー", "Story"), ("モード", "Mode"), story),
             mode_cell(lang, 1, ("ふたりで", "Two"), ("対戦", "Players"), two),
             mode_cell(lang, 2, ("コンピューター", "Versus"), ("と対戦", "Computer"), com),
             mode_cell(lang, 3, ("スタッフ", "Staff"), ("ロール", "Roll"), staff)]
    return defs, cells


def menu(lang):
    defs = panel_gradients()
    body = (panel(0, 0, 256, 96, "plate")
            + ellipse(128, 52, 120, 40, "url(#glow)", sw=0)
            + words(lang, 128, 30, "「霧島兄妹」ダイスパレス編", "The Kirishima Siblings: Dice Palace",
                    14, room=212, weight=MEDIUM, fill=BEIGE, sw=3)
            + words(lang, 128, 70, "メインメニュー", "MAIN MENU", 26, room=176, weight=EXTRABOLD,
                    fill=GOLD, sw=5)
            + line(34, 82, 222, 82, stroke=RED, sw=2)
            + die(22, 60, 16, 5, rot=-12, sw=1.5) + die(234, 60, 16, 2, rot=12, sw=1.5))
    return defs, [body]


def c_select_title(lang):
    defs = panel_gradients()
    body = (panel(0, 0, 690, 70, "plate")
            + ellipse(345, 35, 300, 34, "url(#glow)", sw=0)
            + words(lang, 345, 50, "キャラクター選択", "Character Select", 38, room=330,
                    weight=EXTRABOLD, fill=GOLD, sw=5))
    if lang.en:
        # The title says it in English already: sparks in place of the small words.
        body += "".join(g(sparkle(0, 0, r, fill=tint(GOLD, 0.2)), transform="translate(%g,35)" % cx)
                        for cx, r in ((96, 5), (113, 8), (130, 5), (560, 5), (577, 8), (594, 5)))
    else:
        body += (text(110, 42, "CHARACTER", 14, fill=tint(GOLD, 0.2), sw=3, family="IPAPGothic",
                      spacing=3)
                 + text(580, 42, "SELECT", 14, fill=tint(GOLD, 0.2), sw=3, family="IPAPGothic",
                        spacing=3))
    body += (die(30, 35, 22, 5, rot=-12, sw=2) + die(660, 35, 22, 4, rot=12, sw=2)
             + line(56, 56, 170, 56, stroke=RED, sw=2) + line(520, 56, 634, 56, stroke=RED, sw=2))
    return defs, [body]


def c_select_prompts(lang):
    rows = [("プレイヤー１", "Player 1", "Choose your character", P1),
            ("プレイヤー２", "Player 2", "Choose your character", P2),
            ("コンピューター", "Computer", "Choose the computer’s character", COM)]
    defs = [linear("crow%d" % i, [(0, mix(c, DARK, 0.5), 1), (1, DARK, 1)])
            for i, (_, _, _, c) in enumerate(rows)]
    cells = []
    for i, (who, who_en, ask_en, colour) in enumerate(rows):
        y = 48 * i
        cells.append(panel(0, y, 256, 48, "crow%d" % i, frame=colour, inner=False)
                     + words(lang, 128, y + 23, who, who_en, 19, room=196, fill=WHITE, stroke=INK,
                             sw=4)
                     + words(lang, 128, y + 39, "のキャラクターを選んでください", ask_en, 12, room=196,
                             weight=MEDIUM, fill=BEIGE, sw=3)
                     + poly([(14, y + 14), (24, y + 19), (14, y + 24)], colour, sw=1.5)
                     + poly([(242, y + 14), (232, y + 19), (242, y + 24)], colour, sw=1.5))
    return defs, cells


BUILDERS = {
    "treasure_c": treasure_frames,
    "judgement": judgement,
    "G_Start": game_start,
    "win": win,
    "R_Select": rule_select,
    "mode": mode,
    "menu": menu,
    "C_selectt": c_select_title,
    "C_selects": c_select_prompts,
}
# The sheets that carry words; only these have an English edition.
LETTERED = ("judgement", "G_Start", "win", "R_Select", "mode", "menu", "C_selectt", "C_selects")


def build(name, lang):
    if name in LETTERED:
        return BUILDERS[name](lang)
    if lang.en:
        raise SystemExit("sheets.py: %s carries no words, so it has no English edition" % name)
    return BUILDERS[name]()


def main():
    code, argv = take_lang(sys.argv)
    name, out = argv[1], argv[2]
    defs, cells = build(name, Lang(code))
    w, h = size_of(name)
    svg = document(w, h, defs, rect(0, 0, w, h, DARK, sw=0), *cells)
    with open(out, "w", encoding="utf-8") as f:
        f.write(svg)


if __name__ == "__main__":
    main()
