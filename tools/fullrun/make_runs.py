#!/usr/bin/env python3
"""Regenerates the scripted run of the whole game by playing it: the one command to run after a
change to the levels or the play.

    tools/fullrun/make_runs.py [--build build/release] [--trace]

The bot (bot.py) plays the built game (BUILD/skarnveil-headless on BUILD/game, the content of
content/levels) through the headless driver's --interactive mode, from the menu through the three
levels by the routes of routes.py, without invulnerability and without the level key, fights each
boss, and types the name on the game-over screen. It writes what it did as a script:

- tests/data/full_run.script: the whole game, replayed by tests/e2e/FullRunTest.cpp;
- tests/data/level_runs/levelN.script: the same run cut at the end of level N (the next level's
  load, or the game over for level 3), to replay one level's part by hand.

It then replays full_run.script with the plain headless driver and checks that the replay's state
log is the bot's, line for line (but the memory figure), and prints each level's figures: game
time, double and wall jumps, lowest health, the boss fight's length. Exit status 1 when the bot
dies, gets stuck or the replay differs.
"""
import argparse
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.dirname(os.path.dirname(HERE))

import bot as botlib  # noqa: E402
import figures  # noqa: E402
import moves  # noqa: E402
import routes  # noqa: E402

NAME = "RUN"


def name_entry(b):
    """On the game-over screen: the name, a letter every 20 passes, then Return, then the end."""
    b.game_over_expected = True
    while b.s.state != 2:
        yield
    for _ in range(40):
        yield
    for letter in NAME:
        b.send(f"key down {letter}")
        yield
        b.send(f"key up {letter}")
        for _ in range(20):
            yield
    b.send("key down Return")
    yield
    b.send("key up Return")
    for _ in range(40):
        yield
    b.send("quit")
    yield


def play(exe, game_dir, log_path, trace):
    b = botlib.Bot(exe, game_dir, os.path.join(ROOT, "content"), log_path=log_path, trace=trace)
    tasks = [moves.start_game] + [routes.LEVELS[n] for n in (1, 2, 3)] + [name_entry]
    try:
        b.run(tasks)
    except EOFError:
        pass
    finally:
        b.close()
    return b


def header(what):
    return [f"# {what}",
            "# Written by tools/fullrun/make_runs.py (the bot playing the game by the routes of",
            "# tools/fullrun/routes.py); change those and run it, not this file."]


def write_scripts(b, log):
    lines = b.script
    with open(os.path.join(ROOT, "tests", "data", "full_run.script"), "w") as out:
        out.write("\n".join(header("The whole game played without invulnerability or the level "
                                   "key: the three levels, their bosses, game over, the name.")
                            + lines) + "\n")
    folder = os.path.join(ROOT, "tests", "data", "level_runs")
    os.makedirs(folder, exist_ok=True)
    for level in (1, 2, 3):
        end = figures.level_end(log, level)
        if end is None:
            continue
        last_pass = log[end]["pass"]
        kept = [l for l in lines if stamp_pass(l, log) < last_pass]
        kept.append(f"pass {last_pass + 1} quit")
        with open(os.path.join(folder, f"level{level}.script"), "w") as out:
            out.write("\n".join(header(f"The full run up to the end of level {level}.")
                                + kept) + "\n")


_step_pass = {}


def stamp_pass(line, log):
    """The pass in which a command is taken."""
    words = line.split()
    at = int(words[1])
    if words[0] == "pass":
        return at
    if not _step_pass:
        for l in log:
            if l["stepped"] == 1:
                _step_pass.setdefault(l["step"], l["pass"] + 1)
    return _step_pass.get(at, 1 << 30)


def replay_matches(exe, game_dir, bot_log):
    with tempfile.TemporaryDirectory() as tmp:
        game = os.path.join(tmp, "game")
        subprocess.run(["cp", "-r", game_dir, game], check=True)
        log = os.path.join(tmp, "replay.log")
        script = os.path.join(ROOT, "tests", "data", "full_run.script")
        r = subprocess.run([exe, "--dir", game, "--log", log, script])
        if r.returncode != 0:
            print(f"make_runs: the replay ended with status {r.returncode}")
            return False
        a = [strip(l) for l in open(bot_log)]
        c = [strip(l) for l in open(log)]
        if a != c:
            for i, (x, y) in enumerate(zip(a, c)):
                if x != y:
                    print(f"make_runs: the replay differs at line {i + 1}:\n  bot:    {x}\n"
                          f"  replay: {y}")
                    break
            else:
                print(f"make_runs: the replay has {len(c)} lines, the bot's run {len(a)}")
            return False
    return True


def strip(line):
    return " ".join(w for w in line.split() if not w.startswith("rssKb="))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    ap.add_argument("--trace", action="store_true", help="print every step the bot sees")
    args = ap.parse_args()
    exe = os.path.join(args.build, "skarnveil-headless")
    source = os.path.join(args.build, "game")
    with tempfile.TemporaryDirectory() as tmp:
        game = os.path.join(tmp, "game")
        subprocess.run(["cp", "-r", source, game], check=True)
        # A table with one entry, as the test seeds it.
        with open(os.path.join(game, "score.tbl"), "w") as t:
            t.write("1\nAAA 100\n")
        bot_log = os.path.join(tmp, "bot.log")
        b = play(exe, game, bot_log, args.trace)
        log = figures.read_log(bot_log)
        write_scripts(b, log)
        print(figures.report(log))
        ok = b.failure is None
        if b.failure:
            print(f"make_runs: the bot failed: {b.failure}")
        # The replay runs on a table seeded the same way.
        seeded = os.path.join(tmp, "seeded")
        subprocess.run(["cp", "-r", source, seeded], check=True)
        with open(os.path.join(seeded, "score.tbl"), "w") as t:
            t.write("1\nAAA 100\n")
        if not replay_matches(exe, seeded, bot_log):
            ok = False
        else:
            print("make_runs: the script replays to the bot's own state log")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
