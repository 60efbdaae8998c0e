"""Contact sheet of every picture in the game folder, each with its name under it.

Usage: contact.py GAME_DIR OUT.png [LANG]

With LANG, the sheet shows the pictures of that language (GAME_DIR/lang/LANG), each one
after the Japanese picture it stands in for, two pairs to a row, large enough to read.

Runs on every build but calls montage only when a picture is newer than the sheet
or the set of pictures changed, so an unchanged tree costs a directory listing.
"""

import os
import subprocess
import sys

FOLDERS = ("graphic/event", "charact")


def pictures(game_dir):
    found = []
    for folder in FOLDERS:
        full = os.path.join(game_dir, folder)
        if not os.path.isdir(full):
            continue
        for name in sorted(os.listdir(full), key=str.lower):
            if name.lower().endswith((".qzj", ".qzg")):
                found.append((folder + "/" + name, os.path.join(full, name)))
    return found


def side_by_side(game_dir, lang):
    """Each picture of a language after the Japanese one it replaces."""
    found = []
    prefix = "lang/%s/" % lang
    for label, full in pictures(os.path.join(game_dir, "lang", lang)):
        original = os.path.join(game_dir, label)
        if os.path.exists(original):
            found.append((label, original))
        found.append((prefix + label, full))
    return found


def label_font():
    try:
        out = subprocess.run(["fc-match", "-f", "%{file}", "IPAPGothic"], check=True,
                             capture_output=True, text=True).stdout.strip()
        return out or None
    except (OSError, subprocess.CalledProcessError):
        return None


def main(argv):
    if len(argv) not in (3, 4):
        sys.stderr.write("usage: contact.py GAME_DIR OUT.png [LANG]\n")
        return 2
    game_dir, out = argv[1], argv[2]
    if len(argv) == 4:
        found = side_by_side(game_dir, argv[3])
        layout = ["-tile", "4x", "-geometry", "400x272>+6+6"]
    else:
        found = pictures(game_dir)
        layout = ["-tile", "8x", "-geometry", "200x136>+6+6"]
    listing = out + ".list"
    names = "\n".join(label for label, _ in found) + "\n"
    if os.path.exists(out) and os.path.exists(listing):
        with open(listing, encoding="utf-8") as f:
            same_set = f.read() == names
        newest = max((os.path.getmtime(p) for _, p in found), default=0)
        if same_set and newest <= os.path.getmtime(out):
            return 0
    if not found:
        sys.stderr.write("contact.py: no pictures under %s\n" % game_dir)
        return 0
    cmd = ["montage", "-background", "#202028", "-fill", "#f0f0f0", "-pointsize", "12"]
    font = label_font()
    if font:
        cmd += ["-font", font]
    for label, full in found:
        cmd += ["-label", label, full]
    cmd += layout + [out]
    subprocess.run(cmd, check=True)
    with open(listing, "w", encoding="utf-8") as f:
        f.write(names)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
