#!/usr/bin/env python3
"""Counts, per level, the playing passes of a state log in which a ground enemy's body lies
inside solid rock (a `#` cell of content/levels/levelN.txt):

    tools/fullrun/enemies_in_rock.py STATE_LOG [--reach PX]

A body may reach PX pixels (default 2) into rock before it counts: the log's positions are
truncated to whole pixels, and a landing dips a fraction of a pixel into the floor for a pass.
The bodies are those of content/sprites.txt (cyborg and mobile turret; both are centred in their
frames, so mirroring does not move them). Dying enemies are left out.
"""
import argparse
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# Body box of each ground enemy in its frame: x, y, width, height.
BODY = {"cyborg": (16, 4, 32, 60), "mobileturret": (12, 4, 24, 36)}
CELL = 32


def load(level):
    """The map's origin and rows."""
    ox = oy = 0
    rows = []
    in_map = False
    with open(os.path.join(ROOT, "content", "levels", f"level{level}.txt")) as f:
        for line in f:
            line = line.rstrip("\n")
            if in_map:
                if line == "end":
                    break
                rows.append(line)
            elif line.startswith("origin "):
                _, x, y = line.split()
                ox, oy = int(x), int(y)
            elif line == "map":
                in_map = True
    return ox, oy, rows


def in_rock(level_map, x, y, w, h, reach):
    ox, oy, rows = level_map
    left, top, right, bottom = x + reach, y + reach, x + w - reach, y + h - reach
    for cy in range(int((top - oy) // CELL), int((bottom - oy) // CELL) + 1):
        if cy < 0 or cy >= len(rows):
            continue
        for cx in range(max(0, int((left - ox) // CELL)), int((right - ox) // CELL) + 1):
            if cx >= len(rows[cy]) or rows[cy][cx] != "#":
                continue
            cl, ct = ox + CELL * cx, oy + CELL * cy
            if right > cl and left < cl + CELL and bottom > ct and top < ct + CELL:
                return True
    return False


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("log")
    ap.add_argument("--reach", type=float, default=2.0)
    args = ap.parse_args()
    maps = {n: load(n) for n in (1, 2, 3)}
    bad = {n: 0 for n in maps}
    playing = {n: 0 for n in maps}
    with open(args.log) as f:
        for line in f:
            words = line.split()
            fields = dict(w.split("=", 1) for w in words if "=" in w and not w.startswith("e="))
            if fields.get("state") != "1" or int(fields.get("level", 0)) not in maps:
                continue
            level = int(fields["level"])
            playing[level] += 1
            for w in words:
                if not w.startswith("e="):
                    continue
                kind, state, _, x, y = w[2:].split(",")
                if kind in BODY and state != "2":
                    bx, by, bw, bh = BODY[kind]
                    if in_rock(maps[level], int(x) + bx, int(y) + by, bw, bh, args.reach):
                        bad[level] += 1
                        break
    for n in maps:
        print(f"level {n}: {bad[n]} of {playing[n]} playing passes show an enemy inside rock")


if __name__ == "__main__":
    main()
