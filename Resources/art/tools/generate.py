#!/usr/bin/env python3
"""Writes the SVG source of every picture from the drawings in this folder.

    Resources/art/tools/generate.py          write the SVGs, drop stale ones, compare with INVENTORY.md
    Resources/art/tools/generate.py --check  only report whether the SVGs on disk are up to date

A picture "res/x.png" is written to Resources/art/res/x.svg, "res/x.jpg" to Resources/art/res/x.jpg.svg.
The build renders the SVGs; this script is only needed when a drawing changes.
"""

import os
import re
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.dirname(HERE)
sys.path.insert(0, HERE)

import artlib  # noqa: E402
import blocks, editor, popups, figures, projects, guide  # noqa: E402,F401


def source_name(picture_path):
    stem, ext = os.path.splitext(picture_path)
    return stem + (".jpg.svg" if ext == ".jpg" else ".svg")


def inventory():
    rows = {}
    with open(os.path.join(ART, "INVENTORY.md"), encoding="utf-8") as f:
        for line in f:
            m = re.match(r"\|\s*`([^`]+)`\s*\|\s*(\d+)\s*x\s*(\d+)\s*\|", line)
            if m:
                rows[m.group(1)] = (int(m.group(2)), int(m.group(3)))
    return rows


def main():
    check = "--check" in sys.argv
    wanted = {}
    for path, w, h, note, fn in artlib.REGISTRY:
        if path in wanted:
            sys.exit(f"{path} is drawn twice")
        pic = artlib.Pic(path, w, h, note)
        fn(pic)
        wanted[source_name(path)] = pic.svg()

    stale, changed = [], []
    for root, dirs, files in os.walk(ART):
        dirs[:] = [d for d in dirs if d != "tools"]
        for name in files:
            if name.endswith(".svg"):
                rel = os.path.relpath(os.path.join(root, name), ART)
                if rel not in wanted:
                    stale.append(rel)
    for rel, svg in sorted(wanted.items()):
        full = os.path.join(ART, rel)
        old = open(full, encoding="utf-8").read() if os.path.exists(full) else None
        if old != svg:
            changed.append(rel)
            if not check:
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w", encoding="utf-8") as f:
                    f.write(svg)
    if not check:
        for rel in stale:
            os.remove(os.path.join(ART, rel))

    inv = inventory()
    drawn = {p: (w, h) for p, w, h, _, _ in artlib.REGISTRY}
    problems = [f"in the inventory, not drawn: {p}" for p in sorted(set(inv) - set(drawn))]
    problems += [f"drawn, not in the inventory: {p}" for p in sorted(set(drawn) - set(inv))]
    problems += [f"size differs from the inventory: {p} {drawn[p]} vs {inv[p]}"
                 for p in sorted(set(inv) & set(drawn)) if inv[p] != drawn[p]]
    for p in problems:
        print(p)
    verb = "out of date" if check else "written"
    print(f"{len(wanted)} pictures, {len(changed)} {verb}, {len(stale)} stale")
    if check and (changed or stale):
        sys.exit(1)
    if problems:
        sys.exit(2)


if __name__ == "__main__":
    main()
