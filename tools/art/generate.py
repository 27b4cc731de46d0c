#!/usr/bin/env python3
"""Writes every piece of Oxygrove's art as SVG under assets/art/.

    python3 tools/art/generate.py            # all groups
    python3 tools/art/generate.py trees ui   # only these groups
    python3 tools/art/generate.py --check    # exit 1 if assets/art differs from what it would write

Trees come from the per-type table tools/art/trees.json; the other groups are drawn in code.
Output is deterministic: running it twice gives the same files.
"""
import filecmp
import fnmatch
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import trees  # noqa: E402
import board  # noqa: E402
import icons  # noqa: E402
import ui  # noqa: E402
import effects  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ART = os.path.join(ROOT, "assets", "art")


def write(group, name, text):
    folder = os.path.join(ART, group)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(text)


def load_table():
    with open(os.path.join(HERE, "trees.json"), encoding="utf-8") as f:
        return json.load(f)["trees"]


def make_trees():
    for t in load_table():
        for skin in range(1, 6):
            write("trees", f"{t['slug']}_{skin}", trees.tree_svg(t, skin))
            write("trees", f"{t['slug']}_icon_{skin}", trees.icon_svg(t, skin))


def make_app_icon():
    write("app", "icon", icons.app_icon(load_table()))
    write("app", "logo", icons.logo(load_table()))
    png = os.path.join(ART, "app", "icon.png")
    if shutil.which("rsvg-convert"):
        subprocess.run(["rsvg-convert", "-w", "512", "-h", "512", "-o", png, os.path.join(ART, "app", "icon.svg")], check=True)
    else:
        print("rsvg-convert not found: app/icon.png left as it is", file=sys.stderr)


def make_ui():
    """Writes the interface pieces and nine_slice.json: for every nine-slice piece its design size
    and the four borders that keep their size, in SVG units."""
    entries = {}
    for name, text in ui.pieces():
        write("ui", name, text)
        for pattern, (left, top, right, bottom) in ui.NINE_SLICE.items():
            if fnmatch.fnmatchcase(name, pattern):  # later, more specific patterns win
                width, height = (int(v) for v in re.search(r'viewBox="0 0 (\d+) (\d+)"', text).groups())
                entries[name] = {"size": [width, height], "left": left, "top": top, "right": right, "bottom": bottom}
    with open(os.path.join(ART, "ui", "nine_slice.json"), "w", encoding="utf-8") as f:
        f.write("{\n" + ",\n".join(f'  "{n}": {json.dumps(entries[n])}' for n in sorted(entries)) + "\n}\n")


GROUPS = {
    "trees": make_trees,
    "board": lambda: [write("board", n, s) for n, s in board.pieces()],
    "icons": lambda: [write("icons", n, s) for n, s in icons.pieces()],
    "ui": make_ui,
    "effects": lambda: [write("effects", n, s) for n, s in effects.pieces()],
    "app": make_app_icon,
}


def check():
    """Writes everything to a scratch folder and compares it with the committed art."""
    global ART
    committed = ART
    with tempfile.TemporaryDirectory() as scratch:
        ART = scratch
        for make in GROUPS.values():
            make()
        ART = committed
        fresh = {os.path.relpath(os.path.join(d, f), scratch) for d, _, fs in os.walk(scratch) for f in fs}
        old = {os.path.relpath(os.path.join(d, f), committed) for d, _, fs in os.walk(committed) for f in fs}
        stale = sorted(n for n in fresh & old if not filecmp.cmp(os.path.join(scratch, n), os.path.join(committed, n), shallow=False))
        problems = [f"missing: {n}" for n in sorted(fresh - old)] + [f"not generated: {n}" for n in sorted(old - fresh)] + \
                   [f"differs: {n}" for n in stale]
    for p in problems:
        print(p)
    if problems:
        sys.exit("art is out of date: run python3 tools/art/generate.py and commit the result")
    print("art: up to date")


def main(args):
    if args == ["--check"]:
        check()
        return
    chosen = args or list(GROUPS)
    for name in chosen:
        if name not in GROUPS:
            sys.exit(f"unknown group '{name}'; groups: {', '.join(GROUPS)}")
        GROUPS[name]()
        print(f"art: {name} written")


if __name__ == "__main__":
    main(sys.argv[1:])
