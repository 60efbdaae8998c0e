"""The game's palette (see ../style.md) and colour mixing, shared by every picture."""

INK = "#1a1423"
WHITE = "#ffffff"
SKY_TOP, SKY_LOW = "#141a3a", "#2b2f6b"
MOON, STAR = "#f4f1d0", "#fffbe6"
PALACE, GOLD, RED, NEON = "#1e1a26", "#e8b63a", "#b3263a", "#b04cff"
WOOD, BEIGE, GREEN = "#8a5a34", "#e9dcc0", "#5f7f5a"
SKIN, SKIN_SH = "#f6d2b4", "#e2ab8c"
JACKET, BLOUSE = "#c8352e", "#23305e"
COAT, WAIST, SILVER = "#16121c", "#5b2a7a", "#d7d9e4"

ROUND_FONT = "MotoyaLMaru"
GOTHIC_FONT = "IPAPGothic"
# English lettering. Quoted: CSS drops an unquoted family name that ends in a number.
LATIN_FONT = "'M PLUS 2'"


def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    """Colour a moved a fraction t of the way towards colour b."""
    ca, cb = _rgb(a), _rgb(b)
    return "#%02x%02x%02x" % tuple(round(x + (y - x) * t) for x, y in zip(ca, cb))
