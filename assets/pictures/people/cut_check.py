"""Checks that the Gambler never ends in a cut edge floating in a picture:
cut_check.py <rsvg-convert>

A cropped figure must end below the picture's edge or behind something. Each
picture is baked twice, once as drawn and once with his crops moved a little
lower: where the cut is hidden the two come out pixel for pixel the same. The English
editions of the pictures with words are checked as well as the Japanese ones."""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lib"))
sys.path.insert(0, HERE)

import lettering  # noqa: E402
import people  # noqa: E402
import scene  # noqa: E402
import events  # noqa: E402
from scene import INK  # noqa: E402

GAMBLER = ("master", "spirit")
SHIFT = 12   # in the figure's own units: a few pixels at every size he is drawn


def _figure(shift):
    """events.figure, with the Gambler's cuts moved `shift` lower."""
    def draw(who, *args, **kw):
        if who not in GAMBLER or not shift:
            return people.figure(who, *args, **kw)
        saved = dict(people.CROPS)
        people.CROPS.update({k: v + shift for k, v in saved.items()})
        try:
            return people.figure(who, *args, **kw)
        finally:
            people.CROPS.update(saved)
    return draw


def _bake(draw, shift, rsvg, lang):
    events.figure = _figure(shift)
    try:
        pic = scene.Picture(lang=lettering.Lang(lang))
        draw(pic)
    finally:
        events.figure = people.figure
    return subprocess.run([rsvg, "-f", "png"], input=pic.svg().encode("utf-8"),
                          capture_output=True, check=True).stdout


def cut_shows(draw, rsvg, lang="ja"):
    """True when moving the Gambler's cut changes what the picture shows."""
    return _bake(draw, 0, rsvg, lang) != _bake(draw, SHIFT, rsvg, lang)


# Small pictures with a known answer, so a check that always passes gets noticed.
def _floating_bust(pic):
    pic.rect(0, 0, 800, 544, "#241a34")
    pic.add(events.figure("master", 400, 150, 0.8, "grin", "stand", "bust"))


def _half_below_frame(pic):
    pic.rect(0, 0, 800, 544, "#241a34")
    pic.add(events.figure("master", 400, 300, 0.9, "normal", "fold", "half"))


def _bust_behind_table(pic):
    pic.rect(0, 0, 800, 544, "#241a34")
    pic.add(events.figure("master", 400, 150, 0.8, "normal", "hold", "bust"))
    pic.rect(200, 300, 400, 244, "#8a5a34", ' stroke="%s" stroke-width="3"' % INK)


def _fading_ghost(pic):
    pic.rect(0, 0, 800, 544, "#141020")
    pic.add(events.figure("spirit", 400, 150, 0.8, "smile", "open", "fade"))


KNOWN = (
    ("a bust floating mid-picture", _floating_bust, True),
    ("a half figure cut below the frame", _half_below_frame, False),
    ("a bust cut behind a table", _bust_behind_table, False),
    ("a ghost fading out", _fading_ghost, False),
)


def main(argv):
    rsvg = argv[1] if len(argv) > 1 else "rsvg-convert"
    faults = []
    for what, draw, shows in KNOWN:
        if cut_shows(draw, rsvg) != shows:
            faults.append("known case, %s: the check says the cut %s"
                          % (what, "hides" if shows else "shows"))
    editions = [(name, "ja") for name in sorted(events.PICTURES)]
    editions += [(name, "en") for name in events.LETTERED]
    for name, lang in editions:
        if cut_shows(events.PICTURES[name], rsvg, lang):
            faults.append("%s (%s): the Gambler ends in a cut edge inside the picture" % (name, lang))
    for f in faults:
        print(f)
    print("%d fault(s)" % len(faults) if faults else "no floating cut edges")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
