"""Figures of a run read from its state log: per level the game time, the double and wall jumps,
the lowest health and the boss fight's length.

How the jumps are counted (the same rules as tests/e2e/FullRunTest.cpp):
- a double jump is a step whose `jumps` is 2 after a step with 1 (the second jump in the air);
- a wall jump is a step whose horizontal speed is at least 0.45 px/ms after one below that
  (running tops out at 0.37; the push off a wall is 0.5) while the body rises at the wall jump's
  speed (`vy` between -0.72 and -0.6 px/ms: the wall jump's 0.72 less one step of gravity), with
  `jumps` unchanged (a wall jump gives back the jump it takes).
"""

NUMBERS = ("pass", "step", "stepped", "state", "level", "jumps", "locked")
FLOATS = ("px", "py", "vx", "vy", "health", "frameTime")


def read_log(path):
    out = []
    with open(path) as f:
        for text in f:
            line = {}
            for word in text.split():
                k, _, v = word.partition("=")
                if k not in line:
                    line[k] = v
            for k in NUMBERS:
                line[k] = int(line[k])
            for k in FLOATS:
                line[k] = float(line[k])
            out.append(line)
    return out


def level_start(log, level):
    for i, l in enumerate(log):
        if l["state"] == 1 and l["level"] == level:
            return i
    return None


def level_end(log, level):
    """The first line after the level's part: the next level's first, or the game over."""
    start = level_start(log, level)
    if start is None:
        return None
    for i in range(start, len(log)):
        l = log[i]
        if l["level"] != level or l["state"] == 2:
            return i
    return None


def is_wall_jump(prev, cur):
    return (abs(cur["vx"]) >= 0.45 and abs(prev["vx"]) < 0.45 and -0.72 <= cur["vy"] <= -0.6
            and cur["jumps"] == prev["jumps"] and cur["jumps"] > 0)


def level_figures(log, level):
    start, end = level_start(log, level), level_end(log, level)
    if start is None:
        return None
    end = len(log) if end is None else end
    part = [l for l in log[start:end] if l["stepped"] == 1]
    doubles = walls = 0
    for a, b in zip(part, part[1:]):
        if a["jumps"] == 1 and b["jumps"] == 2:
            doubles += 1
        if is_wall_jump(a, b):
            walls += 1
    lowest = min(l["health"] for l in log[start:end])
    steps = log[end - 1]["step"] - log[start]["step"]
    # A step's time, as the game logs it (its first lines in play may still show 0).
    dt = max(l["frameTime"] for l in part) / 1000.0 if part else 0.0
    seconds = steps * dt
    boss_from = boss_to = None
    # The Doctor's defeat is the game over's own line, the first after the level's part.
    for i in range(start, min(end + 1, len(log))):
        if boss_from is None and log[i]["boss"] != "-":
            boss_from = i
        elif boss_from is not None and log[i]["boss"] == "-":
            boss_to = i
            break
    fight = None
    if boss_from is not None and boss_to is not None:
        fight = (log[boss_to]["step"] - log[boss_from]["step"]) * dt
    return {"level": level, "seconds": seconds, "doubles": doubles, "walls": walls,
            "lowest": lowest, "boss_seconds": fight, "finished": end < len(log)}


def report(log):
    rows = ["level  game time  double jumps  wall jumps  lowest health  boss fight  finished"]
    for level in (1, 2, 3):
        f = level_figures(log, level)
        if f is None:
            rows.append(f"{level:5}  not reached")
            continue
        fight = "-" if f["boss_seconds"] is None else f"{f['boss_seconds']:.1f} s"
        rows.append(f"{level:5}  {f['seconds']:7.1f} s  {f['doubles']:12}  {f['walls']:10}  "
                    f"{f['lowest']:13.2f}  {fight:>10}  {'yes' if f['finished'] else 'no'}")
    return "\n".join(rows)
