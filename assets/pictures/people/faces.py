"""The duel faces: one 96 x 96 cell per character (rows: brother, sister, master)
and expression (columns: normal, winning, losing), 288 x 288 in all."""

import people
import scene

CELL = 96
ROWS = (("brother", "#c8352e", 0.62), ("sister", "#23305e", 0.64), ("master", "#5b2a7a", 0.56))
COLUMNS = (("normal", 0.0, None), ("grin", 0.35, "#ffe08a"), ("shocked", -0.4, "#5b6fd0"))


def sheet():
    pic = scene.Picture(CELL * 3, CELL * 3)
    for r, (who, base, k) in enumerate(ROWS):
        for c, (expr, light, ring) in enumerate(COLUMNS):
            x0, y0 = c * CELL, r * CELL
            bg = scene.tint(base, light) if light > 0 else scene.shade(base, -light)
            g = pic.gradient("radial", [(0, scene.tint(bg, 0.45)), (1, bg)], cx="0.5", cy="0.4", r="0.7")
            body = ['<rect width="96" height="96" fill="url(#%s)"/>' % g]
            if ring:
                body.append(scene.speed_lines(48, 44, 34, 90, 28, ring, 0.45, seed=r * 3 + c, lw=2))
            y = 44 if who != "master" else 42
            body.append(people.figure(who, 48, y, k, expr, "stand", "bust"))
            body.append('<rect x="1" y="1" width="94" height="94" fill="none" stroke="%s" '
                        'stroke-width="2"/>' % scene.INK)
            pic.add('<svg x="%d" y="%d" width="96" height="96" viewBox="0 0 96 96" overflow="hidden">%s</svg>'
                    % (x0, y0, "".join(body)))
    return pic
