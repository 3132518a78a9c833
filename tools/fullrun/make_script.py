#!/usr/bin/env python3
"""Writes the script of the full scripted run (tests/data/full_run.script) from its phases.

The run is played in invulnerability (G, pressed in the first steps) and otherwise for real: the
player runs right hopping over the ground's steps, stops at a boss and fights it, then runs on.
The Mech is punched; on level 2 a few hops are left out so that the player runs over the pickups
and takes the EMP gun, whose charged shots bring the Dread down. Each phase starts at a
simulation step; the steps were found by running the script and reading the state log (runs are
exact, so they stay valid until the game or the levels change).

On level 3 the player climbs the tower storey by storey (at each far wall: onto the platform
under the hole, a step back, up through it), meets the Doctor on the roof and fights it with the
katana it hands over; invulnerability goes off just before its defeat, whose final blow ends the
game, and the name is typed on the game-over screen.
"""
import sys

# Steps of running along a storey of the tower to its far wall.
RUN = 230


def hop(s):
    return [f"step {s} key down W", f"step {s + 1} key up W"]


def climb(start, storeys):
    """The tower from the courtyard: start at step `start` on the ground; returns (lines, end)."""
    L = []
    t = start
    # the courtyard and the ground storey, right to the wall
    L.append(f"step {t} key down D")
    for s in (t + 40, t + 120, t + 180):
        L += hop(s)
    t += 320
    L.append(f"step {t} key up D")
    side = "R"
    for k in range(storeys):
        back = "A" if side == "R" else "D"  # away from the far wall
        # At the wall: onto the platform, a step back under the hole, up through it and away.
        if k == storeys - 1:
            # the top storey's platform starts in the wall's column: clear the roof's edge first
            L += [f"step {t + 1} key down {back}", f"step {t + 4} key up {back}"]
        L += hop(t + 6 if k == storeys - 1 else t + 2)
        L += [f"step {t + 40} key down {back}", f"step {t + 48} key up {back}"]
        L += hop(t + 50)
        L += [f"step {t + 53} key down {back}"]
        t += 92
        if k == storeys - 1:
            L.append(f"step {t} key up {back}")
            # on the roof: on to the trigger; the Doctor hands over the katana
            L += [f"step {t + 1} key down D", f"step {t + 60} key up D"]
            t += 61
            break
        # the next storey, away to its far wall: two hops over its crate, then plain running
        L.append(f"step {t} key up {back}")
        L.append(f"step {t + 1} key down {back}")
        for s in (t + 6, t + 51):
            L += hop(s)
        t += RUN
        L.append(f"step {t} key up {back}")
        side = "L" if side == "R" else "R"
    return L, t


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
    ("shoot", 3700, 4, 500, 375),  # the Dread: from the fists 4 notches on to the EMP gun, level and right
    ("run", 3930),                 # past the end of level 2
    ("tower", 4130),               # level 3: up the tower to the roof, where the Doctor comes
]
END = 7900

# Invulnerability off while the Doctor is down to its last 220 (its final blow must land), and
# the pass from which the name is typed on the game-over screen, where no step runs.
GOD_OFF = 7160
NAME_PASS = 36720  # game over comes at pass 36510, once the Doctor's 18-frame death has played
NAME = "RUN"

# Hops left out so that the player runs over a pickup on the ground instead of past it.
# On level 2 they take the pistol's rounds at x 4480, the EMP gun at 6400 and the automatic at 7552.
SKIPPED_HOPS = {2310, 2970, 3240, 3420}

# The screen point of the cursor is its picture point (below) plus this: the first motions of
# the script put it on Start and then 150 px right.
SCREEN = (-205, 21)


def script():
    lines = [
        "# The full run: splash, menu, the three levels and their bosses, game over, the name.",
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
        elif kind == "tower":
            climbed, roof = climb(start, 8)
            lines += climbed
            # The Doctor hands over the katana on arrival and comes and goes on both sides: the
            # swings aim level, turning every 30 steps.
            tx, ty = 595 - SCREEN[0], 381 - SCREEN[1]
            lines.append(f"step {roof} mouse {tx - cx} {ty - cy}")
            cx, cy = tx, ty
            for k in range(40):
                lines.append(f"step {roof + 20 + 30 * k} mouse {-500 if k % 2 == 0 else 500} 0")
                cx += -500 if k % 2 == 0 else 500
    lines += [f"step {GOD_OFF} key down G", f"step {GOD_OFF + 1} key up G"]
    for i, letter in enumerate(NAME):
        at = NAME_PASS + 20 * i
        lines += [f"pass {at} key down {letter}", f"pass {at + 1} key up {letter}"]
    lines.append(f"pass {NAME_PASS + 200} quit")
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    sys.stdout.write(script())
