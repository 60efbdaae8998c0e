"""Writes one event picture of a place as SVG: gen.py NAME OUT.svg"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import common  # noqa: E402
import interiors  # noqa: E402
import office  # noqa: E402
import outdoors  # noqa: E402
import stage  # noqa: E402

SCENES = {}
for module in (outdoors, office, interiors, stage):
    SCENES.update(module.SCENES)


def main(argv):
    if len(argv) != 3 or argv[1] not in SCENES:
        sys.stderr.write("usage: gen.py {%s} OUT.svg\n" % ",".join(sorted(SCENES)))
        return 2
    svg = common.Svg()
    SCENES[argv[1]](svg)
    with open(argv[2], "w", encoding="utf-8") as f:
        f.write(svg.render())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
