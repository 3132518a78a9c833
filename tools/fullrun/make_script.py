#!/usr/bin/env python3
"""Writes the script of the full scripted run (tests/data/full_run.script) from its phases.

The run is played with the fists only, in invulnerability (G, pressed in the first steps), and
otherwise for real: the player runs right hopping over the ground's steps, stops at a boss and
punches it while hopping, then runs on. Each phase starts at a simulation step; the steps were
found by running the script and reading the state log (runs are exact, so they stay valid until
the game or the levels change).

Unfinished: the script stops at the second boss (the Dread), which fists cannot reach.
"""
import sys

# (kind, first step, aim x, aim y): run = hold D and hop; left/walk = hold A/D for the phase;
# fight = stand, aim at the picture point, hop.
PHASES = [
    ("run", 5),            # level 1, from the start
    ("fight", 1265, 220),  # the Mech, behind the player once the camera locks
    ("run", 2260),         # past the end of level 1
    ("left", 2400),        # level 2: back over the shaft at x 928-1055...
    ("walk", 2422),        # ...and down into the cave
    ("run", 2470),         # to the Dread
    ("left", 3650),
    ("fight", 3676, 300, 200),
]
END = 3800


def script():
    lines = [
        "# The full run: splash, menu, level 1 and its boss, level 2 to its boss. Written by",
        "# tools/fullrun/make_script.py; change that and run it, not this file.",
        "pass 20 mouse -205 21",  # the cursor from the middle of the picture onto Start
        "pass 22 button down 0",
        "pass 24 button up 0",
        "step 2 key down G",  # invulnerability
        "step 3 key up G",
        "step 4 mouse 150 0",  # aim right of the player
        "step 6 button down 0",  # attack all the way
    ]
    cx, cy = 470, 240
    for i, (kind, start, *aim) in enumerate(PHASES):
        stop = PHASES[i + 1][1] if i + 1 < len(PHASES) else END
        if kind == "run":
            lines.append(f"step {start} key down D")
            if (cx, cy) != (470, 240):
                lines.append(f"step {start} mouse {470 - cx} {240 - cy}")
                cx, cy = 470, 240
            for s in range(start + 5, stop - 2, 45):
                lines += [f"step {s} key down W", f"step {s + 1} key up W"]
            lines.append(f"step {stop - 1} key up D")
        elif kind in ("left", "walk"):
            key = "A" if kind == "left" else "D"
            lines += [f"step {start} key down {key}", f"step {stop - 1} key up {key}"]
        elif kind == "fight":
            tx, ty = (aim + [240])[:2] if len(aim) < 2 else aim
            lines.append(f"step {start} mouse {tx - cx} {ty - cy}")
            cx, cy = tx, ty
            for s in range(start + 25, stop - 2, 60):
                lines += [f"step {s} key down W", f"step {s + 1} key up W"]
    lines.append(f"step {END} quit")
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    sys.stdout.write(script())
