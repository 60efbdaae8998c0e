#!/usr/bin/env python3
"""Checks that every file in src/ includes only its own layer and the layers below it.

The layers, lowest first, are those of docs/architecture.md: platform, frame, text, then
menus and duel side by side (siblings: neither includes the other), then scenario, then the
game's narrow view for the layers around it (view), then the session (record, replay, saves and loads), then the player's menu around the game
(player_menu). The files directly in
src/ (the top-level wiring and main) and the program's top in src/app/ (the command line)
sit above them all.
Also checks that the step counter has one owner: only the step engine writes scriptStep.
Prints each include that goes upward and each other write of the counter, as file:line, and
exits 1 when there is one.
"""
import pathlib
import re
import sys

# Each layer's rank; layers of one rank are siblings.
RANKS = {"platform": 0, "frame": 1, "text": 2, "menus": 3, "duel": 3, "scenario": 4, "view": 5, "session": 6, "player_menu": 7}
LAYERS = list(RANKS)
TOP = max(RANKS.values()) + 1
# Layers that see the game's own layers only through the game's view (view/) and the session.
THROUGH_THE_VIEW = {"player_menu": {"frame", "text", "menus", "duel", "scenario"}}
# Folders that sit at the top, with the files directly in src/.
TOP_FOLDERS = ["app"]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
# A write of the step counter: an assignment, a compound assignment, an increment.
STEP_WRITE = re.compile(r"(?:\.|->)scriptStep\s*(?:[-+*/]?=(?!=)|\+\+|--)|(?:\+\+|--)\s*\w+(?:\.|->)scriptStep")
STEP_ENGINE = pathlib.PurePosixPath("scenario/engine.cpp")


def layer_of(path: pathlib.PurePosixPath) -> int:
    """The rank of a path below src/: its folder's place in LAYERS, or TOP for src/ itself."""
    if len(path.parts) == 1:
        return TOP
    folder = path.parts[0]
    if folder in TOP_FOLDERS:
        return TOP
    if folder not in RANKS:
        raise SystemExit(f"{path}: folder '{folder}' has no place in the layers of scripts/check-layers.py")
    return RANKS[folder]


def main() -> int:
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "src")
    upward = []
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        rel = pathlib.PurePosixPath(file.relative_to(src).as_posix())
        own = layer_of(rel)
        for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
            if rel != STEP_ENGINE and STEP_WRITE.search(line.split("//")[0]):
                upward.append(f"src/{rel}:{number}: writes the step counter, which only {STEP_ENGINE} may")
            m = INCLUDE.match(line)
            if not m:
                continue
            included = pathlib.PurePosixPath(m.group(1))
            if len(included.parts) < 2 or included.parts[0] not in LAYERS + TOP_FOLDERS:
                continue
            rank = layer_of(included)
            if rank > own:
                upward.append(f"src/{rel}:{number}: includes \"{included}\", a layer above {rel.parts[0]}/")
            elif rank == own and own != TOP and included.parts[0] != rel.parts[0]:
                upward.append(f"src/{rel}:{number}: includes \"{included}\", a sibling of {rel.parts[0]}/")
            elif included.parts[0] in THROUGH_THE_VIEW.get(rel.parts[0], ()):
                upward.append(f"src/{rel}:{number}: includes \"{included}\", which {rel.parts[0]}/ sees only through view/")
    for u in upward:
        print(u)
    return 1 if upward else 0


if __name__ == "__main__":
    sys.exit(main())
