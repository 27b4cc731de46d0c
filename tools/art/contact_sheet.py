#!/usr/bin/env python3
"""Builds one SVG that tiles every art file with its name; contact-sheet.sh rasterises it.

    contact_sheet.py OUT.svg [GROUP ...]
"""
import base64
import os
import re
import sys
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "art"))
TILE, LABEL, COLUMNS = 150, 18, 12


def art_files(groups):
    for group in sorted(os.listdir(ART)):
        folder = os.path.join(ART, group)
        if not os.path.isdir(folder) or (groups and group not in groups):
            continue
        for name in sorted(os.listdir(folder)):
            if name.endswith(".svg"):
                yield group, name[:-4], os.path.join(folder, name)


def size_of(text):
    m = re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', text)
    return (float(m.group(1)), float(m.group(2))) if m else (TILE, TILE)


def main(out, groups):
    files = list(art_files(groups))
    rows = (len(files) + COLUMNS - 1) // COLUMNS
    width, height = COLUMNS * TILE, rows * (TILE + LABEL)
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">',
             f'<rect width="{width}" height="{height}" fill="#8FA3B8"/>']
    for i, (group, name, path) in enumerate(files):
        x, y = (i % COLUMNS) * TILE, (i // COLUMNS) * (TILE + LABEL)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        w, h = size_of(text)
        scale = min((TILE - 8) / w, (TILE - 8) / h)
        dw, dh = w * scale, h * scale
        data = base64.b64encode(text.encode()).decode()
        checker = "#A9BACB" if (i + i // COLUMNS) % 2 else "#9AAEC2"
        parts.append(f'<rect x="{x}" y="{y}" width="{TILE}" height="{TILE + LABEL}" fill="{checker}"/>')
        parts.append(f'<image x="{x + (TILE - dw) / 2:.1f}" y="{y + (TILE - dh) / 2:.1f}" width="{dw:.1f}" height="{dh:.1f}" '
                     f'xlink:href="data:image/svg+xml;base64,{data}"/>')
        parts.append(f'<text x="{x + TILE / 2}" y="{y + TILE + 13}" font-family="DejaVu Sans" font-size="11" '
                     f'text-anchor="middle" fill="#1E2A3A">{escape(group + "/" + name)}</text>')
    parts.append("</svg>")
    with open(out, "w", encoding="utf-8") as f:
        f.write("".join(parts))
    print(f"{len(files)} pieces")


if __name__ == "__main__":
    main(sys.argv[1], set(sys.argv[2:]))
