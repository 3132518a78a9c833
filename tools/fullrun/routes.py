"""The route of each level, in the bot's moves (moves.py): where to go and what to do there.

Written from the level maps (content/levels); a route that no longer fits its map fails with the
place where the bot got stuck or died.
"""
from moves import boss_fight, jump, run_to, start_game, until, wait, wall_climb  # noqa: F401


def level1(b):
    yield from run_to(b, 9100, stop=False)
    yield from boss_fight(b)
    yield from run_to(b, 9420, stop=False)
    yield from until(b, lambda s: s.level == 2, 1)


def level2(b):
    yield from wait(b, 10)


def level3(b):
    yield from wait(b, 10)


LEVELS = {1: level1, 2: level2, 3: level3}
