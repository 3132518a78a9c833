"""A bot that plays the real game through the headless driver's --interactive mode.

After every pass the driver writes that pass's state-log line; the bot reads it, decides the
input of the next pass and sends it back in the script's own words, stamped with the step (in
play, after a pass that stepped) or the pass (in the menu and on the game-over screen) at which
the driver takes it. Every command sent is also kept, so the script of the whole session replays
to the same state log, line for line (see make_runs.py, which checks that).

The bot follows a route (routes.py): a list of tasks, each a generator that sets the wanted input
for one step at a time and ends when its goal is reached. Beside the route the bot always fights:
it aims at the nearest enemy in view, holds the button while one is in range and keeps the best
gun it holds in hand.
"""
import os
import subprocess

CELL = 32
# The player's sprite box (48 x 60) and its body within it.
BODY_LEFT, BODY_RIGHT, BODY_TOP, BODY_BOTTOM = 12, 36, 6, 61
# The picture the cursor lives in, and where it starts (the middle).
PICTURE = (640, 480)
CURSOR_START = (320, 240)
# Weapon slots, as the state log gives them.
FISTS, PISTOL, AUTOMATIC, SPREAD, EMP, KATANA = range(6)
PICKUP_WEAPON = {"p": PISTOL, "a": AUTOMATIC, "s": SPREAD, "e": EMP}
# The middle of each enemy kind's picture from its logged position (its picture's corner).
ENEMY_MIDDLE = {"cyborg": (24, 30), "drone": (16, 12), "wallturret": (0, 0),
                "mobileturret": (24, 20), "mech": (60, 70), "dread": (60, 60), "doctor": (30, 40)}
BOSSES = ("mech", "dread", "doctor")


class Map:
    """A level's ASCII map (content/levels/levelN.txt): which cells are rock, platform, wall."""

    def __init__(self, path):
        self.rows = []
        self.origin = (0, 0)
        inside = False
        with open(path) as f:
            for raw in f:
                line = raw.rstrip("\n")
                if inside:
                    if line == "end":
                        break
                    self.rows.append(line)
                elif line.startswith("origin"):
                    _, x, y = line.split()[:3]
                    self.origin = (int(x), int(y))
                elif line == "map":
                    inside = True

    def cell(self, x, y):
        c = int((x - self.origin[0]) // CELL)
        r = int((y - self.origin[1]) // CELL)
        if r < 0 or c < 0 or r >= len(self.rows):
            return "."
        row = self.rows[r]
        return row[c] if c < len(row) else "."

    def solid(self, x, y):
        return self.cell(x, y) in "#|~"

    def floor(self, x, y):
        return self.cell(x, y) in "#|=~"

    def pickups(self):
        """(letter, x, y) of every pickup cell, its middle."""
        out = []
        for r, row in enumerate(self.rows):
            for c, ch in enumerate(row):
                if ch in "+pasEeg" and ch != "E":
                    out.append((ch, self.origin[0] + CELL * c + 16, self.origin[1] + CELL * r + 16))
        return out


class State:
    """One state-log line."""

    def __init__(self, line):
        self.f = {}
        self.enemies = []
        for word in line.split():
            key, _, value = word.partition("=")
            if key == "e":
                kind, st, hp, x, y = value.split(",")
                self.enemies.append((kind, int(st), float(hp), float(x), float(y)))
            elif key not in self.f:
                self.f[key] = value
        g = self.f.get
        self.pass_ = int(g("pass"))
        self.step = int(g("step"))
        self.stepped = g("stepped") == "1"
        self.state = int(g("state"))
        self.level = int(g("level"))
        self.px, self.py = float(g("px")), float(g("py"))
        self.vx, self.vy = float(g("vx")), float(g("vy"))
        self.health = float(g("health"))
        self.jumps = int(g("jumps"))
        self.weapon = int(g("weapon"))
        self.ammo = int(g("ammo"))
        self.items = int(g("items"))
        self.camx, self.camy = int(g("camX")), int(g("camY"))
        self.locked = g("locked") == "1"
        self.boss = g("boss")
        self.score = int(g("score"))
        self.cursor = (int(g("cx")), int(g("cy"))) if "cx" in self.f else None

    @property
    def x(self):  # the body's middle
        return self.px + 24

    @property
    def feet(self):
        return self.py + BODY_BOTTOM

    @property
    def grounded(self):
        # On a one-way platform the jump count stays and the logged speed is the last push up,
        # but the height holds still.
        return (self.jumps == 0 and abs(self.vy) < 0.1) or self.still

    still = False
    still_air = False


class Died(Exception):
    pass


class Bot:
    def __init__(self, exe, game_dir, content_dir, log_path=None, trace=False):
        self.exe, self.game_dir, self.content_dir = exe, game_dir, content_dir
        self.log_path = log_path
        self.trace = trace
        self.script = []
        self.s = None
        self.prev = None
        self.maps = {}
        # wanted input
        self.keys = set()        # held keys
        self.sent_keys = set()
        self.jump_now = False
        self.w_down = False
        self.fire_wanted = False
        self.fire_down = False
        self.aim = None           # world point to aim at, or None
        self.cursor = list(CURSOR_START)
        self.owned = {FISTS, PISTOL}
        self.ammo = {FISTS: 1, PISTOL: 50}
        self.prefer = None        # a slot forced by the route (e.g. the EMP gun)
        self.wheel_wait = 0
        self.fight_enabled = True
        self.lowest = {}
        self.proc = None
        self.step_pys = []
        self.prev_step = None
        self.last_step = None
        self.last_items = None
        self.failure = None
        self.game_over_expected = False
        self.part = None          # the route part being played (for the trace)
        self.step_limit = 40000
        self.probe = []           # weapons seen while cycling through them after a pickup

    # ---- the driver -------------------------------------------------------------------------
    def start(self):
        args = [self.exe, "--interactive", "--dir", self.game_dir]
        if self.log_path:
            args += ["--log", self.log_path]
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True, bufsize=1 << 16)

    def close(self):
        if self.proc:
            try:
                self.proc.stdin.close()
            except OSError:
                pass
            self.proc.wait()

    def send(self, words):
        """One command, taken before the next pass."""
        s = self.s
        stamp = f"step {s.step}" if s.state == 1 and s.stepped else f"pass {s.pass_ + 1}"
        line = f"{stamp} {words}"
        self.script.append(line)
        self.proc.stdin.write(line + "\n")

    def next_pass(self):
        """Hands the pass back to the game and reads the next line; returns the state."""
        if self.s is not None:
            self.proc.stdin.write(".\n")
            self.proc.stdin.flush()
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise EOFError("the game ended")
            if line.startswith("pass="):
                break
        state = State(line)
        if state.stepped:
            # Still for two steps running: at the top of a jump the height holds for one only.
            a, c = self.step_pys[-2:] if len(self.step_pys) >= 2 else (None, None)
            state.still = a is not None and abs(state.py - c) < 1.5 and abs(c - a) < 1.5 \
                and self.floor_under(state)
            # Held up by something the map does not show (an enemy's body).
            state.still_air = a is not None and abs(state.py - c) < 0.5 and abs(c - a) < 0.5
            self.step_pys = [*self.step_pys[-1:], state.py]
            self.prev_step = self.last_step
            self.last_step = state
        self.prev = self.s
        self.s = state
        return self.s

    def floor_under(self, s):
        m = self.maps.get(s.level) or self.map_of(s.level)
        return any(m.floor(s.px + dx, s.py + BODY_BOTTOM + 3) for dx in (12, 24, 36))

    def map_of(self, level):
        if level not in self.maps:
            self.maps[level] = Map(os.path.join(self.content_dir, "levels", f"level{level}.txt"))
        return self.maps[level]

    def map(self):
        lv = self.s.level
        if lv not in self.maps:
            self.maps[lv] = Map(os.path.join(self.content_dir, "levels", f"level{lv}.txt"))
        return self.maps[lv]

    # ---- input ------------------------------------------------------------------------------
    def move_cursor_to(self, tx, ty):
        tx = max(0, min(PICTURE[0] - 1, int(tx)))
        ty = max(0, min(PICTURE[1] - 1, int(ty)))
        cx, cy = self.s.cursor if self.s.cursor else self.cursor
        if (tx, ty) != (cx, cy):
            self.send(f"mouse {tx - cx} {ty - cy}")
            self.cursor = [tx, ty]

    def flush_input(self):
        """Sends what changed in the wanted input, after a step."""
        for k in sorted(self.sent_keys - self.keys):
            self.send(f"key up {k}")
        for k in sorted(self.keys - self.sent_keys):
            self.send(f"key down {k}")
        self.sent_keys = set(self.keys)
        if self.w_down:
            self.send("key up W")
            self.w_down = False
        elif self.jump_now:
            self.send("key down W")
            self.w_down = True
        self.jump_now = False
        if self.aim is not None:
            # The shot flies to the cursor; aim a little short of the picture's corner so that
            # either reading of the cursor (its corner or its middle) hits a body.
            # The log's cx cy are the crosshair's middle, which shots fly through; without them
            # the cursor's corner is aimed a little short.
            off = 0 if self.s.cursor else 8
            self.move_cursor_to(self.aim[0] - self.s.camx - off, self.aim[1] - self.s.camy - off)
        if self.fire_wanted != self.fire_down:
            self.send("button down 0" if self.fire_wanted else "button up 0")
            self.fire_down = self.fire_wanted

    def press_jump(self):
        """A press of W in the next step (a jump, a double jump or a wall jump)."""
        if not self.w_down:
            self.jump_now = True

    def hold(self, direction):
        """Run left (-1), right (+1) or stand (0)."""
        self.keys.discard("A")
        self.keys.discard("D")
        if direction < 0:
            self.keys.add("A")
        elif direction > 0:
            self.keys.add("D")

    # ---- fighting ---------------------------------------------------------------------------
    def enemies_in_view(self, margin=0):
        s = self.s
        out = []
        for kind, st, hp, ex, ey in s.enemies:
            if st == 2:
                continue
            mx, my = ENEMY_MIDDLE.get(kind, (16, 16))
            wx, wy = ex + mx, ey + my
            if s.camx - margin <= wx <= s.camx + PICTURE[0] + margin and \
                    s.camy - margin <= wy <= s.camy + PICTURE[1] + margin:
                out.append((kind, wx, wy, hp))
        return out

    def best_weapon(self):
        if self.prefer is not None and self.prefer in self.owned:
            return self.prefer
        # The strong guns are kept for the bosses; the pistol does for the rest.
        boss = any(kind in BOSSES for kind, *_ in self.s.enemies)
        order = (KATANA, EMP, SPREAD, AUTOMATIC, PISTOL) if boss else \
            (PISTOL, AUTOMATIC, SPREAD, KATANA)
        for slot in order:
            if slot in self.owned and self.ammo.get(slot, 1) > 0:
                return slot
        return FISTS

    def select_weapon(self, slot):
        s = self.s
        if self.wheel_wait > 0:
            self.wheel_wait -= 1
            return
        if s.weapon == slot or slot not in self.owned:
            return
        order = sorted(self.owned)
        notches = (order.index(slot) - order.index(s.weapon)) % len(order) \
            if s.weapon in order else 1
        self.send(f"wheel {notches}")
        self.wheel_wait = 3

    def fight(self):
        """Aims at the nearest enemy in view and fires when it is in reach: a boss with the
        strongest gun held, drones and turrets with the pistol, cyborgs with the fists once they
        come close (the rounds are kept for the bosses)."""
        s = self.s
        # A weapon in hand is held (the katana comes without a pickup).
        if s.weapon >= 0 and not self.probe:
            self.owned.add(s.weapon)
            self.ammo[s.weapon] = s.ammo if s.weapon not in (FISTS, KATANA) else 1
        if not self.fight_enabled:
            self.fire_wanted = False
            return
        targets = self.enemies_in_view()
        target = None
        if targets:
            bosses = [t for t in targets if t[0] in BOSSES]
            target = bosses[0] if bosses else min(
                targets, key=lambda t: (t[1] - s.x) ** 2 + (t[2] - s.py - 30) ** 2)
        slot = self.best_weapon()
        if target is not None and target[0] == "cyborg" and self.prefer is None:
            slot = KATANA if KATANA in self.owned else FISTS
        if self.probing():
            # No shots while the wheel turns through the guns.
            self.fire_wanted = False
            return
        self.select_weapon(slot)
        if target is None:
            self.fire_wanted = False
            self.aim = (s.x + 150 * (1 if "D" in self.keys or not self.keys else -1), s.py + 30)
            return
        kind, wx, wy, hp = target
        self.aim = (wx, wy)
        # A blow reaches from the body's edge to the target's: count from its middle.
        half = ENEMY_MIDDLE.get(kind, (16, 16))[0]
        reach = 50 + half if s.weapon in (FISTS, KATANA) else 660 if kind in BOSSES else 300
        self.fire_wanted = abs(wx - s.x) < reach and abs(wy - s.py - 30) < 360

    def note_pickups(self):
        """After a pickup, turns the wheel once round to see which weapons are held."""
        s, p = self.s, self.last_items
        self.last_items = (s.level, s.items)
        if p is None or s.level != p[0] or s.items >= p[1]:
            return
        self.probe = [s.weapon]

    def probing(self):
        s = self.s
        if not self.probe:
            return False
        if self.wheel_wait > 0:
            self.wheel_wait -= 1
            return True
        if len(self.probe) > 1 and s.weapon == self.probe[0]:
            new = set(self.probe) - self.owned
            for slot in new:
                self.ammo[slot] = 99
            self.owned = set(self.probe)
            self.probe = []
            return False
        if s.weapon != self.probe[-1]:
            self.probe.append(s.weapon)
        if len(self.probe) > 8:
            self.probe = []
            return False
        self.send("wheel 1")
        self.wheel_wait = 2
        return True

    # ---- the loop ---------------------------------------------------------------------------
    def run(self, tasks):
        """Plays the tasks in turn; each is a generator that yields once a step."""
        self.start()
        self.next_pass()
        try:
            for task in tasks:
                for _ in task(self):
                    self.step_once()
        except Died as died:
            self.failure = f"{died} (level {self.s.level}, route part {self.part})"
            self.send("quit")
            self.proc.stdin.write(".\n")
            self.proc.stdin.flush()

    def step_once(self):
        """Ends this step's decisions and waits for the next step (or pass out of play)."""
        s = self.s
        if s.state == 1:
            self.note_pickups()
            self.fight()
            self.flush_input()
        while True:
            s = self.next_pass()
            if s.state == 2 and not self.game_over_expected:
                raise Died(f"the game ended at step {s.step}, level {s.level}, x {s.px:.0f} "
                           f"y {s.py:.0f}, health {s.health:.2f}")
            if s.state == 1 and s.step > self.step_limit:
                raise Died(f"still playing at step {s.step}, level {s.level}, x {s.px:.0f} "
                           f"y {s.py:.0f}")
            if s.state == 1:
                lv = s.level
                self.lowest[lv] = min(self.lowest.get(lv, 1.0), s.health)
            if s.stepped or s.state != 1:
                if self.trace and s.stepped:
                    print(f"step {s.step} L{s.level} p=({s.px:.0f},{s.py:.0f}) v=({s.vx:.2f},"
                          f"{s.vy:.2f}) j={s.jumps} h={s.health:.2f} w={s.weapon} a={s.ammo} "
                          f"keys={''.join(sorted(self.keys))} boss={s.boss} part={self.part}")
                return

    def pass_command(self, words):
        """A command in the next pass (menu, game over)."""
        self.send(words)
