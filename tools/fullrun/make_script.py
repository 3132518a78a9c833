#!/usr/bin/env python3
"""Writes the script of the full scripted run (tests/data/full_run.script) from its phases.

The run is played in invulnerability (G, pressed in the first steps) and otherwise for real: the
player runs right hopping over the ground's steps, stops at a boss and fights it, then runs on.
The Mech is punched; on level 2 a few hops are left out so that the player runs over the pickups
and takes the EMP gun, whose charged shots bring the Dread down. Each phase starts at a simulation step; the steps were
found by running the script and reading the state log (runs are exact, so they stay valid until
the game or the levels change).

Unfinished: the script stops in the courtyard of level 3; the climb of the tower, the Doctor and
the name entry are not played yet.
"""
import sys

# (kind, first step, aim x, aim y): run = hold D and hop; left/walk = hold A/D for the phase;
# fight = stand, aim at the picture point, hop; shoot = stand, turn the wheel the given notches
# from the fists and hold the button with the cursor at the given point of the screen (the
# cursor is then at that point's picture point plus SCREEN).
PHASES = [
    ("run", 5),            # level 1, from the start
    ("fight", 1265, 220),  # the Mech, behind the player once the camera locks
    ("run", 2260),         # past the end of level 1
    ("left", 2400),        # level 2: back over the shaft at x 928-1055...
    ("walk", 2422),        # ...and down into the cave
    ("run", 2470),         # to the Dread
    ("left", 3650),
    ("shoot", 3700, 3, 500, 375),  # the Dread: the EMP gun (three notches on), level and right
    ("run", 3930),                 # past the end of level 2
]
END = 4300

# Hops left out so that the player runs over a pickup on the ground instead of past it.
# On level 2 they take the pistol's rounds at x 4480, the EMP gun at 6400 and the automatic at 7552.
SKIPPED_HOPS = {2310, 2970, 3240, 3420}

# The screen point of the cursor is its picture point (below) plus this: the first motions of
# the script put it on Start and then 150 px right.
SCREEN = (-205, 21)


def script():
    lines = [
        "# The full run: splash, menu, level 1 and its boss, level 2 and its boss, into level 3.",
        "# Written by tools/fullrun/make_script.py; change that and run it, not this file.",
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
                if s not in SKIPPED_HOPS:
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
        elif kind == "shoot":
            notches, sx, sy = aim
            tx, ty = sx - SCREEN[0], sy - SCREEN[1]
            lines += [f"step {start} button up 0", f"step {start + 2} wheel {notches}"]
            lines.append(f"step {start + 4} mouse {tx - cx} {ty - cy}")
            cx, cy = tx, ty
            lines.append(f"step {start + 10} button down 0")
    lines.append(f"step {END} quit")
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    sys.stdout.write(script())
