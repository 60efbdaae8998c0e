"""Writes the SVG of every picture of the cast: gen.py [--lang en] <out dir> [name...]
Without names, writes all event pictures and the duel face sheet (faces.svg); in English,
all the event pictures that carry words (events.LETTERED), the only ones with an English
edition."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lib"))
sys.path.insert(0, HERE)

import lettering  # noqa: E402
import scene  # noqa: E402
import events  # noqa: E402
import faces  # noqa: E402


def main(argv):
    lang, argv = lettering.take_lang(argv)
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    if lang == "ja":
        names = argv[2:] or sorted(events.PICTURES) + ["faces"]
    else:
        names = argv[2:] or list(events.LETTERED)
        unlettered = [n for n in names if n not in events.LETTERED]
        if unlettered:
            sys.stderr.write("gen.py: no words in %s, so no English edition\n" % ", ".join(unlettered))
            return 2
    for name in names:
        if name == "faces":
            pic = faces.sheet()
        else:
            pic = scene.Picture(lang=lettering.Lang(lang))
            events.PICTURES[name](pic)
        pic.save(os.path.join(out, name + ".svg"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
