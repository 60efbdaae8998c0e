"""The game's desktop and window icon: the duel's skeleton box on a palace plate in its
eerie light, a die at its foot. Drawn with the duel sheet's own pieces, so the icon is the
box players meet in every duel.

Usage: icon.py OUT.svg
"""

import sys

from svgkit import GOLD, NEON, g, rect, ellipse, radial, linear, document, die
import sheets


def main():
    out = sys.argv[1]
    defs = [linear("plate", [(0, "#2a1f3d", 1), (1, sheets.DARK, 1)]),
            radial("eerie", [(0, "#7dff5a", 0.45), (0.55, NEON, 0.3), (1, NEON, 0)])]
    plate = (rect(8, 8, 240, 240, "url(#plate)", sw=0, rx=44)
             + ellipse(128, 118, 110, 96, "url(#eerie)", sw=0)
             + rect(16, 16, 224, 224, "none", stroke=GOLD, sw=5, rx=36))
    # The box is drawn on a 96-unit grid.
    box = g(sheets.skeleton_box(), transform="translate(22,18) scale(2.2)")
    svg = document(256, 256, defs, plate, box, die(194, 194, 52, 5, rot=-14, sw=4))
    with open(out, "w", encoding="utf-8") as f:
        f.write(svg)


if __name__ == "__main__":
    main()
