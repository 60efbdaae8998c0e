"""Writes one event picture of a place as SVG: gen.py [--lang en] NAME OUT.svg

Only the scenes in LETTERED carry words, so only they have an English edition."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import common  # noqa: E402
import lettering  # noqa: E402
import interiors  # noqa: E402
import office  # noqa: E402
import outdoors  # noqa: E402
import stage  # noqa: E402

SCENES = {}
LETTERED = set()
for module in (outdoors, office, interiors, stage):
    SCENES.update(module.SCENES)
    LETTERED.update(getattr(module, "LETTERED", ()))


def main(argv):
    lang, argv = lettering.take_lang(argv)
    if len(argv) != 3 or argv[1] not in SCENES:
        sys.stderr.write("usage: gen.py [--lang en] {%s} OUT.svg\n" % ",".join(sorted(SCENES)))
        return 2
    if lang != "ja" and argv[1] not in LETTERED:
        sys.stderr.write("gen.py: %s carries no words, so it has no English edition\n" % argv[1])
        return 2
    svg = common.Svg(lang=lettering.Lang(lang))
    SCENES[argv[1]](svg)
    with open(argv[2], "w", encoding="utf-8") as f:
        f.write(svg.render())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
