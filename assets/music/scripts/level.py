#!/usr/bin/env python3
"""Levels the music: moves each piece toward one integrated loudness by scaling its channel
volumes ("%%MIDI control 7" after each "%%MIDI channel") and its chord and bass velocities.

  level.py TARGET_LUFS < levels.txt

levels.txt is what `musiclevel` prints for the baked pieces (path, LUFS, ...). Run it, bake
the music again, measure again: the volume law is not quite the one assumed here, so two or
three rounds bring every piece within a tenth or two of the target.
"""
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
MUSIC = os.path.dirname(HERE)


def scaled(value, factor):
    return max(1, min(127, round(value * factor)))


def level(path, delta_db):
    # The synthesizer's volume and velocity curves take about 40 * log10(v / 127) dB.
    factor = 10 ** (delta_db / 40)
    lines = open(path, encoding="utf-8").read().split("\n")
    out = []
    i = 0
    while i < len(lines):
        line = lines[i]
        out.append(line)
        if re.match(r"%%MIDI channel \d+\s*$", line):
            volume = 100
            if i + 1 < len(lines):
                m = re.match(r"%%MIDI control 7 (\d+)\s*$", lines[i + 1])
                if m:
                    volume = int(m.group(1))
                    i += 1
            out.append("%%%%MIDI control 7 %d" % scaled(volume, factor))
        else:
            m = re.match(r"(%%MIDI (?:chordvol|bassvol)) (\d+)\s*$", line)
            if m:
                out[-1] = "%s %d" % (m.group(1), scaled(int(m.group(2)), factor))
        i += 1
    open(path, "w", encoding="utf-8").write("\n".join(out))


def main():
    target = float(sys.argv[1])
    for row in sys.stdin:
        parts = row.split()
        if len(parts) < 3 or parts[2] != "LUFS":
            continue
        name = os.path.splitext(os.path.basename(parts[0]))[0]
        delta = target - float(parts[1])
        if abs(delta) >= 0.05:
            level(os.path.join(MUSIC, name + ".abc"), delta)
            print("%-12s %+5.2f dB" % (name, delta))


if __name__ == "__main__":
    main()
