"""The bot's moves: generators that set one step's wanted input at a time (see bot.py).

Each yields once a step and returns when its goal is reached; they are the words routes are
written in.
"""
from bot import BOSSES, EMP, KATANA, Died  # noqa: F401

APEX_VY = -0.06  # the logged vertical speed at which a rising jump is taken as at its top


def sign(v):
    return (v > 0) - (v < 0)


def blocked(b, direction, ahead=10):
    """Rock or a wall in front of the body (not counting the floor under the feet)."""
    s, m = b.s, b.map()
    edge = s.px + (36 if direction > 0 else 12) + direction * ahead
    return any(m.solid(edge, s.py + dy) for dy in (8, 24, 40, 52))


def wait(b, steps):
    for _ in range(steps):
        b.hold(0)
        yield


def start_game(b):
    """From the first menu pass: Return starts the game."""
    while b.s.state != 0:
        yield
    b.send("key down Return")
    yield
    b.send("key up Return")
    while b.s.state != 1 or not b.s.stepped:
        yield


def run_to(b, x, tol=8, hop=True, stop=True):
    """Runs to the body's middle at x, jumping (and double jumping) over what stands in the way."""
    while True:
        s = b.s
        d = x - s.x
        if abs(d) <= tol:
            if stop:
                b.hold(0)
            return
        direction = sign(d)
        b.hold(direction)
        if hop:
            if s.grounded and blocked(b, direction):
                b.press_jump()
            elif s.jumps == 1 and APEX_VY < s.vy < 0.2 and blocked(b, direction, 4):
                b.press_jump()
        yield


def jump(b, direction=0, double=False, land=True):
    """A jump from the ground (holding the direction), doubled at its top when asked."""
    b.hold(direction)
    while not b.s.grounded:
        yield
    b.press_jump()
    yield
    while b.s.jumps < 1:
        b.hold(direction)
        yield
    if double:
        while b.s.vy < APEX_VY:
            b.hold(direction)
            yield
        b.press_jump()
        yield
        while b.s.jumps < 2 and not b.s.grounded:
            b.hold(direction)
            yield
    while land and not b.s.grounded:
        b.hold(direction)
        yield


def wall_climb(b, direction, top, tries=40):
    """Up a wall in `direction` by wall jumps until the feet are above y `top`; holding toward
    the wall brings the player back to it after each push off."""
    done = 0
    stuck = 0
    while b.s.feet > top:
        s = b.s
        b.hold(direction)
        if s.grounded:
            b.press_jump()
        elif blocked(b, direction, 2) and s.jumps >= 1:
            b.press_jump()
            done += 1
            if done > tries:
                raise Died(f"wall climb failed at x {s.px:.0f} y {s.py:.0f}")
        yield
        stuck += 1
    b.hold(direction)


def until(b, test, direction=0):
    while not test(b.s):
        b.hold(direction)
        yield


def boss_of(s):
    return None if s.boss == "-" else s.boss.split(",")[0]


def boss_fight(b, hop_every=40, keep=180):
    """Fights the level's boss until it is gone: keeps away from it inside the locked view,
    hopping over its shots, while the bot's fighting aims and fires."""
    while boss_of(b.s) is None:
        b.hold(0)
        yield
    t = 0
    while boss_of(b.s) is not None:
        s = b.s
        boss = [e for e in s.enemies if e[0] in BOSSES]
        direction = 0
        if boss:
            _, _, _, bx, by = boss[0]
            mid = bx + 60
            left, right = s.camx + 40, s.camx + 600
            if s.weapon in (0, KATANA):
                # Hand to hand: go in to its body.
                direction = sign(mid - s.x) if abs(mid - s.x) > 50 else 0
            elif abs(mid - s.x) < keep:
                away = -1 if mid > s.x else 1
                # Cornered: run under or past it rather than into the wall.
                if (away < 0 and s.x < left + 30) or (away > 0 and s.x > right - 30):
                    away = -away
                direction = away
        b.hold(direction)
        if t % hop_every == 0 and s.grounded:
            b.press_jump()
        t += 1
        yield
    b.hold(0)
