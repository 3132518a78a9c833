#!/usr/bin/env python3
"""Writes the three level runs (tests/data/level_runs/level1..3.script): each level played from its
start to its end without invulnerability, so that every level is shown to be finishable by a
player who takes its damage.

    tools/fullrun/make_level_runs.py tests/data/level_runs

Levels 2 and 3 are reached with the level key, so their runs start with the fists and the pistol
and full health, as a player who skipped the earlier levels' guns would. The runs are exact: the
step numbers were found by running the scripts and reading the state log, and they stay valid
until the game or the levels change.

- Level 1: run right hopping over the ground's steps; three hops are left out to pick up the
  automatic at x 3648, pistol rounds at 5600 and the second automatic at 8384, two more for the
  health at 8704 and the rounds at 9024. At the Mech's trigger, back off to the left edge of the
  locked view and fire right into it, hopping every 40 steps over its shots: the automatic's
  100 rounds, then the pistol. Then on to the exit.
- Levels 2 and 3 follow the full run (make_script.py) from the step that loaded the level,
  shifted to the step the level key loads it in, without its invulnerability: down the works to
  the Dread, shot down with the EMP gun taken on the way; up the tower to the Doctor, beaten with
  the katana it hands over, whose final blow ends the game.
"""
import os
import sys

import make_script

MENU = ["pass 20 mouse -205 21", "pass 22 button down 0", "pass 24 button up 0"]
# From the menu the cursor is at (115, 261) on the screen; this puts it right of the player.
AIM_RIGHT = 150
CURSOR = (115 + AIM_RIGHT, 261)

# Level 1: hops every 45 steps from step 10, but for the ones over a pickup.
LEVEL1_SKIPPED_HOPS = {460, 730, 1135, 1180, 1225}
LEVEL1_AUTOMATIC_TAKEN = 500  # two notches on from the fists: the automatic
LEVEL1_LOCK = 1262  # the view is locked and the Mech is coming in
LEVEL1_BACK = 70  # steps running left, to the view's left edge
LEVEL1_MECH = (567, 250)  # the Mech's chest on the screen while the view is locked
LEVEL1_TO_PISTOL = 1790  # the automatic is empty
LEVEL1_MECH_DOWN = 2490  # its health is spent; it is gone at 2537
LEVEL1_END = 2700  # past the exit

# The full run's first steps on levels 2 and 3, and the steps after which no command of the
# level is taken: the end of level 2, and level 3's game over at the Doctor's defeat (step 7250),
# after which step commands would never come due.
FULL_RUN_FIRST_STEPS = {2: 2273, 3: 4116}
FULL_RUN_LAST_STEPS = {2: 4116, 3: 7240}
# Level 3 ends on the game-over screen, where no step runs: its quit is stamped with a pass.
LEVEL3_QUIT_PASS = 16500


def hop(s):
    return make_script.hop(s)


def level1():
    lines = MENU + [f"step 4 mouse {AIM_RIGHT} 0", "step 5 key down D"]
    for s in range(10, LEVEL1_LOCK - 2, 45):
        if s not in LEVEL1_SKIPPED_HOPS:
            lines += hop(s)
    lines.append(f"step {LEVEL1_AUTOMATIC_TAKEN} wheel 2")
    lines += [f"step {LEVEL1_LOCK} key up D", f"step {LEVEL1_LOCK + 1} key down A",
              f"step {LEVEL1_LOCK + 1 + LEVEL1_BACK} key up A"]
    fight = LEVEL1_LOCK + LEVEL1_BACK + 3
    lines.append(f"step {fight} mouse {LEVEL1_MECH[0] - CURSOR[0]} {LEVEL1_MECH[1] - CURSOR[1]}")
    lines.append(f"step {fight + 2} button down 0")
    for s in range(fight + 10, LEVEL1_MECH_DOWN - 2, 40):
        lines += hop(s)
    lines.append(f"step {LEVEL1_TO_PISTOL} wheel -1")
    # The Mech's cyborgs come on: keep firing while running on and hopping over them.
    lines += [f"step {LEVEL1_MECH_DOWN + 50} key down D", f"step {LEVEL1_END} key up D"]
    for s in range(LEVEL1_MECH_DOWN + 60, LEVEL1_END, 45):
        lines += hop(s)
    return lines


def from_full_run(level):
    """The full run's commands of `level`, from a start by the level key (pressed level - 1 times)."""
    lines = list(MENU)
    step = 2
    for _ in range(level - 1):
        lines += [f"step {step} key down K", f"step {step + 1} key up K"]
        step += 2
    # The key's load runs before the next step, which is then the level's first.
    first = step - 1
    shift = first - FULL_RUN_FIRST_STEPS[level]
    lines += [f"step {step} mouse {AIM_RIGHT} 0", f"step {step + 1} button down 0"]
    lo, hi = FULL_RUN_FIRST_STEPS[level], FULL_RUN_LAST_STEPS[level]
    for line in make_script.script().splitlines():
        words = line.split()
        if len(words) < 3 or words[0] != "step" or words[3:5] in (["down", "G"], ["up", "G"]):
            continue
        at = int(words[1])
        if lo < at <= hi:
            lines.append(f"step {at + shift} " + " ".join(words[2:]))
    # Running on from level 1 into the level, as the full run does.
    if level == 2:
        lines.insert(len(MENU), "step 2 key down D")
    return lines


def write(folder):
    os.makedirs(folder, exist_ok=True)
    runs = {1: level1(), 2: from_full_run(2), 3: from_full_run(3)}
    for level, lines in runs.items():
        last = max(int(line.split()[1]) for line in lines if line.startswith("step "))
        quit_at = f"pass {LEVEL3_QUIT_PASS}" if level == 3 else f"step {last + 20}"
        lines = [
            f"# Level {level} played to its end without invulnerability.",
            "# Written by tools/fullrun/make_level_runs.py; change that and run it, not this file.",
        ] + lines + [f"{quit_at} quit"]
        with open(os.path.join(folder, f"level{level}.script"), "w") as out:
            out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    write(sys.argv[1] if len(sys.argv) > 1 else "tests/data/level_runs")
