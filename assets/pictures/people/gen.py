"""Writes the SVG of every picture of the cast: gen.py <out dir> [name...]
Without names, writes all event pictures and the duel face sheet (faces.svg)."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lib"))
sys.path.insert(0, HERE)

import scene  # noqa: E402
import events  # noqa: E402
import faces  # noqa: E402


def main(argv):
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    names = argv[2:] or sorted(events.PICTURES) + ["faces"]
    for name in names:
        if name == "faces":
            pic = faces.sheet()
        else:
            pic = scene.Picture()
            events.PICTURES[name](pic)
        pic.save(os.path.join(out, name + ".svg"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
