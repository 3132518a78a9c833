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


def gap_ahead(b, direction):
    """No floor under the next cell ahead of the feet."""
    s, m = b.s, b.map()
    edge = s.px + (36 if direction > 0 else 12) + direction * 12
    return not m.floor(edge, s.feet + 8) and not m.floor(edge, s.feet + 40)


def run_to(b, x, tol=8, hop=True, stop=True, gaps=False, until=None):
    """Runs to the body's middle at x, jumping (and double jumping) over what stands in the way,
    and with `gaps` over holes in the floor."""
    xs = []
    while True:
        s = b.s
        xs = (xs + [s.px])[-200:]
        if len(xs) == 200 and max(xs) - min(xs) < 20:
            raise Died(f"stuck running to x {x} at x {s.px:.0f} y {s.py:.0f}")
        if until is not None and until(s):
            return
        d = x - s.x
        if stop and abs(d) <= tol + 24 and abs(s.vx) > 0.08 and sign(s.vx) == sign(d) \
                and s.grounded:
            # Brake: the run's speed would carry the body on past the spot.
            b.hold(-sign(s.vx) if abs(d) <= tol + 12 else 0)
            yield
            continue
        if abs(d) <= tol and (not stop or abs(s.vx) <= 0.08 or not s.grounded):
            if stop:
                b.hold(0)
            return
        direction = sign(d)
        b.hold(direction)
        if hop:
            if s.grounded and (blocked(b, direction) or (gaps and gap_ahead(b, direction))):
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
        elif s.jumps == 1 and APEX_VY <= s.vy < 0.2:
            # Not at the wall yet at the top of the jump: a second jump carries on to it.
            b.press_jump()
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


def boss_fight(b, hop_every=40, keep=180, hold_still=False):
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
        if hold_still and s.weapon not in (0, KATANA):
            direction = 0
        b.hold(direction)
        if not hold_still and t % hop_every == 0 and s.grounded:
            b.press_jump()
        t += 1
        yield
    b.hold(0)


def climb_onto(b, direction, top, limit=600, inside=None):
    """Onto the top (at y `top`) of the wall in `direction`: jumps, a second jump to reach the wall,
    wall jumps up it (holding toward the wall brings the player back to it after each push off)
    and over its edge. With `inside`, a chimney whose bottom is at that y: straight up into it
    before leaning on its wall."""
    n = 0
    while True:
        s = b.s
        b.hold(direction if inside is None or s.py < inside else 0)
        if s.grounded or (s.still_air and s.feet <= top + 6):
            if s.feet <= top + 6:
                return
            b.press_jump()
        elif blocked(b, direction, 2) and s.jumps >= 1 and s.feet > top + 2:
            b.press_jump()
        elif s.jumps == 1 and APEX_VY <= s.vy < 0.2 and s.feet > top:
            b.press_jump()
        n += 1
        if n > limit:
            raise Died(f"did not get onto the top at y {top} (x {s.px:.0f} y {s.py:.0f})")
        yield


def up_to(b, x, top, double=True, tol=10, launch=None, drop=0):
    """Up onto the one-way platform (or ledge) whose top is at y `top` around x: from under it
    (or from the x `launch` on the ground), a jump, at its top a second, steering to x."""
    if launch is None:
        yield from run_to(b, x, tol=tol)
    else:
        # Over what is in the way up to near the spot, then to the spot itself without a hop.
        if abs(launch - b.s.x) > 80:
            yield from run_to(b, launch, tol=64, stop=False)
        yield from run_to(b, launch, tol=4, hop=False)
    while not b.s.grounded:
        yield
    if drop:
        # Off the edge first, falling `drop` steps before the jump: a jump from the edge itself
        # would bring the head against the ceiling before the body is under the way up.
        direction = sign(x - b.s.x)
        while b.s.grounded:
            b.hold(direction)
            yield
        for _ in range(drop):
            b.hold(direction)
            yield
    b.press_jump()
    yield
    doubled = not double
    n = 0
    while True:
        s = b.s
        n += 1
        if n > 200:
            raise Died(f"did not get up to y {top} at x {x} (x {s.px:.0f} y {s.py:.0f})")
        if not doubled and s.jumps == 1 and s.vy >= APEX_VY:
            b.press_jump()
            doubled = True
        d = x - s.x
        b.hold(sign(d) if abs(d) > 6 else 0)
        if s.grounded and n > 3:
            if abs(s.feet - top) < 6:
                return
            raise Died(f"landed at y {s.feet:.0f}, not {top} (x {s.px:.0f})")
        yield


def leap(b, direction, double=True, land_top=None, late=False):
    """A running jump (doubled at its top) in `direction`; ends on landing. With `late` the second
    jump comes only when the first has fallen back to the height it left from: a longer, lower
    flight, for a gap under a low ceiling."""
    start = b.s.feet
    b.hold(direction)
    b.press_jump()
    yield
    doubled = not double
    n = 0
    while True:
        s = b.s
        n += 1
        b.hold(direction)
        ready = s.vy > 0 and s.feet >= start - 12 if late else s.vy >= APEX_VY
        if not doubled and s.jumps == 1 and ready:
            b.press_jump()
            doubled = True
        if s.grounded and n > 3:
            break
        yield
    if land_top is not None and abs(b.s.feet - land_top) > 6:
        raise Died(f"leapt to y {b.s.feet:.0f}, not {land_top} (x {b.s.px:.0f})")


def fall_to(b, direction, bottom, x=None):
    """Walks off an edge and falls until standing with the feet at y `bottom` or below; with `x`,
    steering the fall to the body's middle there."""
    n = 0
    held = []
    while not (b.s.grounded and b.s.feet >= bottom - 6):
        s = b.s
        held = (held + [(s.px, s.py)])[-8:]
        if len(held) == 8 and max(abs(x - s.px) + abs(y - s.py) for x, y in held) < 1:
            # Caught on the corner of a wall box, or on a ledge against a wall: off it the other
            # way.
            direction = -direction if direction else (-sign(s.vx) or 1)
            held = []
        if x is not None:
            d = x - s.x
            b.hold(sign(d) if abs(d) > 3 else (-sign(s.vx) if abs(s.vx) > 0.1 else 0))
        else:
            b.hold(direction)
        n += 1
        if n > 600:
            raise Died(f"did not fall to y {bottom} (x {b.s.px:.0f} y {b.s.py:.0f})")
        yield


def boss_body(b):
    """The boss's logged corner, or None."""
    for kind, _st, _hp, x, y in b.s.enemies:
        if kind in BOSSES:
            return x, y
    return None


def ledge_fight(b, stand_x, floor, escape, down=((1, None),), near=220, far=300, hop_every=45):
    """A boss fought from the floor at x `stand_x`, shooting and hopping; when the boss comes
    within `near` px the player climbs out of its way by `escape` (a list of up_to arguments)
    and waits there, shooting, until it is `far` px off again, then drops back down."""
    while boss_of(b.s) is None:
        b.hold(0)
        yield
    yield from run_to(b, stand_x, tol=12)
    t = 0
    while boss_of(b.s) is not None:
        at = boss_body(b)
        s = b.s
        if at is not None and at[0] - s.x < near and s.feet >= floor - 6:
            for x, top, launch in escape:
                yield from up_to(b, x, top, launch=launch)
            while boss_of(b.s) is not None:
                at = boss_body(b)
                if at is None or at[0] - b.s.x > far:
                    break
                b.hold(0)
                yield
            for direction, bottom in down:
                yield from fall_to(b, direction, floor if bottom is None else bottom)
            continue
        if abs(stand_x - s.x) > 12 and s.grounded:
            b.hold(sign(stand_x - s.x))
        else:
            b.hold(0)
            if t % hop_every == 0 and s.grounded:
                b.press_jump()
        t += 1
        yield
    b.hold(0)


def dodge_fight(b, stand_x, hop_every=45, jump_within=170):
    """A boss fought from the floor at x `stand_x`: shooting, hopping now and then, and jumping
    twice (up over it) when it comes within `jump_within` px."""
    while boss_of(b.s) is None:
        b.hold(0)
        yield
    t = 0
    while boss_of(b.s) is not None:
        s = b.s
        at = boss_body(b)
        # The Doctor's defeat ends the game with its final blow.
        kind, *rest = s.boss.split(",")
        if kind == "doctor" and float(rest[-1]) < 300:
            b.game_over_expected = True
        melee = s.weapon in (0, KATANA)
        if melee and at is not None:
            # Out of rounds: in to its nearer side and punch, over it when it dashes; off its top
            # to the far side when caught on it.
            if s.still_air and not s.grounded:
                b.hold(1 if s.x > at[0] + 40 else -1)
                t += 1
                yield
                continue
            stand_x = at[0] - 20 if s.x < at[0] + 64 else at[0] + 128 + 14
        close = at is not None and at[0] + 20 - (s.px + 36) < jump_within and at[0] > s.px - 100
        dashing = s.boss.split(",")[1:2] == ["5"]
        if close and s.grounded and (not melee or dashing):
            b.hold(0)
            yield from jump(b, 0, double=True, land=False)
            continue
        if (s.grounded or melee) and abs(stand_x - s.x) > (8 if melee else 16):
            b.hold(sign(stand_x - s.x))
        else:
            b.hold(0)
            if t % hop_every == 0 and s.grounded and not melee:
                b.press_jump()
        t += 1
        yield
    b.hold(0)
