"""The route of each level, in the bot's moves (moves.py): where to go and what to do there.

Written from the level maps (content/levels; a cell is 32 px, world x = 32 * column, world y =
the map's origin y + 32 * row). A route that no longer fits its map fails with the place where
the bot got stuck or died.
"""
from moves import (boss_fight, climb_onto, dodge_fight, fall_to, jump, leap,  # noqa: F401
                   ledge_fight, run_to, until, up_to, wait, wall_climb)


def steps(*parts):
    """The route's parts in turn; `upto` stops after that many (to try a route piece by piece)."""
    def route(b, upto=999):
        level = b.s.level
        for i, part in enumerate(parts):
            if i >= upto:
                return
            b.part = i
            for _ in part(b):
                # Past the exit the next level has loaded: this level's route is over.
                if b.s.level != level:
                    return
                yield
    return route


# Level 1, the forest (origin y -704; the forest floor at y 352).
level1 = steps(
    # Along the forest floor to the fallen trunk at x 2272-2432 (y 128), a double jump up, for
    # the health on it (x 2336), and down again.
    lambda b: up_to(b, 2400, 128),
    lambda b: run_to(b, 2352, tol=8, hop=False),
    lambda b: fall_to(b, 1, 352),
    # Into the watchtower through its foot (x 2848-2944), up its chimney (x 2944-3040) by wall
    # jumps: first on the left to the alcove (floor y 96) for the automatic (x 2880), then on
    # the right to the top room (floor 0), and out of its window east.
    lambda b: run_to(b, 2990, tol=6),
    lambda b: climb_onto(b, -1, 96, inside=256),
    lambda b: run_to(b, 2895, tol=8, hop=False),
    lambda b: climb_onto(b, 1, 0),
    lambda b: run_to(b, 3200, stop=False, hop=False),
    lambda b: fall_to(b, 1, 352),
    # East along the forest floor to the cliff's shaft (x 5632-5824), down it to the cave (1056).
    lambda b: run_to(b, 5700, stop=False),
    lambda b: fall_to(b, 1, 1056),
    # A wall (x 5312-5376) shuts the cave off to the west: east under the cliff to the hole
    # (x 7072-7232), down into the ravine (1504), west over its fallen wall (x 5952-6048, top
    # 1216) by wall jumps, and up the ravine's west face (x 4800) by wall jumps to the cave.
    lambda b: run_to(b, 7040, stop=False),
    lambda b: fall_to(b, 1, 1504, x=7150),
    lambda b: run_to(b, 6075, tol=6),
    lambda b: climb_onto(b, -1, 1216),
    lambda b: run_to(b, 4830, tol=6, hop=False),
    lambda b: climb_onto(b, -1, 1056),
    # West into the trench (x 3456-4032, floor 1440) and up its west face by wall jumps.
    lambda b: run_to(b, 4100, stop=False),
    lambda b: fall_to(b, -1, 1440),
    lambda b: run_to(b, 3475, tol=6, hop=False),
    lambda b: climb_onto(b, -1, 1056),
    # West under the forest floor; on the way, up the side shaft (x 2560-2656) by wall jumps to
    # the room above (floor y 672) for the health and the spread shot (x 2720, 2784), and back.
    lambda b: run_to(b, 2608, tol=6),
    lambda b: climb_onto(b, 1, 672, inside=864),
    lambda b: run_to(b, 2800, tol=8, hop=False),
    lambda b: run_to(b, 2608, tol=8, hop=False),
    lambda b: fall_to(b, 0, 1056),
    # On west to the broken planks (x 384-576), down them to the deep caves.
    lambda b: run_to(b, 470, tol=6),
    lambda b: fall_to(b, 1, 1376),
    lambda b: fall_to(b, -1, 1760),
    # East through the deep caves to the chimney (x 7904-8000), up it to the cavern (1312).
    lambda b: run_to(b, 6230, tol=6, gaps=True),
    # Into the pit at x 6272-6400 for the pistol rounds and the health under its lips
    # (x 6496, 6144), and out again.
    lambda b: fall_to(b, 1, 1856),
    lambda b: run_to(b, 6490, tol=8, hop=False),
    lambda b: run_to(b, 6160, tol=8, hop=False),
    lambda b: up_to(b, 6440, 1760, launch=6300),
    lambda b: run_to(b, 7952, tol=6, gaps=True),
    lambda b: climb_onto(b, -1, 1312, inside=1568),
    # The cavern's ladder of branches, each a double jump up, then through the hole (x 7904-8064)
    # into the Mech's clearing (352).
    lambda b: up_to(b, 7700, 1088),
    lambda b: up_to(b, 8110, 864, launch=7768),
    lambda b: up_to(b, 7690, 640, launch=8040),
    lambda b: up_to(b, 7985, 448, launch=7768, drop=8),
    lambda b: up_to(b, 8110, 352),
    # East under the hanging rock to the trigger (x 8992); the Mech; on to the exit (9350).
    lambda b: run_to(b, 9010, stop=False, until=lambda s: s.locked),
    # The Mech: shot at from the clearing's floor at the left of the locked view, jumped over
    # when it comes close.
    lambda b: dodge_fight(b, 8835),
    lambda b: run_to(b, 9420, stop=False),
    lambda b: until(b, lambda s: s.level == 2, 1),
)


# Level 2, the works (origin 0 0; the yard's floor at y 320).
level2 = steps(
    # The yard east to the turret shaft (x 4096-4480), down it to hall 1 (floor 896).
    lambda b: run_to(b, 4080, stop=False),
    lambda b: fall_to(b, 1, 570),
    lambda b: fall_to(b, -1, 700),
    lambda b: fall_to(b, 1, 896),
    # Hall 1 west; down its side shaft (x 3776-3872) to the room below (floor 1216) for the
    # health and the automatic (x 3872, 3936), back up the shaft by wall jumps.
    lambda b: run_to(b, 3824, tol=6, stop=False),
    lambda b: fall_to(b, 0, 1216),
    lambda b: run_to(b, 3950, tol=8, hop=False),
    lambda b: run_to(b, 3824, tol=6, hop=False),
    lambda b: climb_onto(b, -1, 896, inside=1120),
    # On west, over the pits, to the drop (x 256-416), down it to the middle hall (1408), east
    # to its drop (x 2880-3072) into hall 2 (1920), whose wall (x 3072-3168) turns the way west.
    lambda b: run_to(b, 336, tol=6, gaps=True),
    lambda b: fall_to(b, 0, 1408),
    lambda b: run_to(b, 2860, stop=False),
    lambda b: fall_to(b, 1, 1920, x=2976),
    # Hall 2 west to its hole (x 256-416) into the lowest hall (2176), east under the one-way
    # platform in hall 2's floor beyond the wall (x 4800-4992) and up onto it, a double jump.
    lambda b: run_to(b, 336, tol=6, gaps=True),
    lambda b: fall_to(b, 0, 2176),
    lambda b: up_to(b, 4896, 1920),
    # West to the loft's shaft (x 3200-3360): up its platform (1632) onto the loft (1568) for
    # the health and the spread shot (x 3424, 3520), and down again.
    lambda b: run_to(b, 3250, tol=6, gaps=True),
    lambda b: up_to(b, 3250, 1632),
    lambda b: up_to(b, 3420, 1568, launch=3300),
    lambda b: run_to(b, 3540, tol=8, hop=False),
    lambda b: run_to(b, 3330, tol=8, hop=False),
    lambda b: fall_to(b, -1, 1920, x=3330),
    # Hall 2 east to the furnace's chimney (x 6848-6944), up it to the furnace (1536).
    lambda b: run_to(b, 6896, tol=6, gaps=True),
    lambda b: climb_onto(b, 1, 1536, inside=1760),
    # Up the furnace's gantries and through the hole (x 7232-7392) to the upper passage (736).
    lambda b: up_to(b, 7150, 1312),
    lambda b: up_to(b, 7440, 1088, launch=7225),
    lambda b: up_to(b, 7180, 896, launch=7367),
    lambda b: up_to(b, 7300, 832, launch=7255),
    lambda b: up_to(b, 7400, 736),
    # A wall (x 7456-7520) closes the upper passage to the east: west along it to the chimney
    # at its end (x 4800-4896), up it by wall jumps to the roof passage (288), east past the EMP
    # gun (x 7360) to the drop (x 9280-9408), down it past the upper passage to the gallery
    # (1632).
    lambda b: run_to(b, 4848, tol=6, gaps=True),
    lambda b: climb_onto(b, 1, 288, inside=576),
    lambda b: run_to(b, 9344, tol=8),
    lambda b: fall_to(b, 1, 1632),
    # West along the gallery to its tube (x 8256-8352), down its middle through the trigger onto
    # the foundry's raised floor (2080).
    lambda b: run_to(b, 8288, tol=4),
    lambda b: fall_to(b, 0, 2080, x=8288),
    # The Dread, with the EMP gun, from the tube's mouth: the raised floor stands in its low
    # stream and no wall shields it, so the fight costs health; then on to the exit (9600).
    lambda b: dodge_fight(b, 8350, jump_within=30),
    lambda b: run_to(b, 9680, stop=False),
    lambda b: until(b, lambda s: s.level == 3, 1),
)


# Level 3, the tower (origin y -1856; the courtyard's floor at y 352).
level3 = steps(
    # The courtyard's trunk (x 384-544, y 96) for the automatic (x 448), a double jump up.
    lambda b: up_to(b, 464, 96),
    lambda b: fall_to(b, 1, 352),
    # Into the tower; the lobby east to its hole (x 4032-4160), down it to the first cellar
    # (floor 864).
    lambda b: run_to(b, 3990, stop=False),
    lambda b: fall_to(b, 0, 864, x=4096),
    # The first cellar west to its hole (x 768-896), down it to the second (1376).
    lambda b: run_to(b, 832, tol=6),
    lambda b: fall_to(b, 0, 1376, x=832),
    # The second cellar east; down into each of its trenches (x 960-1600, 1792-2432 and
    # 3072-3712, floor 1952) and up its east face by wall jumps.
    lambda b: run_to(b, 900, tol=8, stop=False, hop=False),
    lambda b: fall_to(b, 1, 1952),
    lambda b: climb_onto(b, 1, 1376),
    lambda b: run_to(b, 1740, tol=8, gaps=True),
    lambda b: fall_to(b, 1, 1952),
    lambda b: climb_onto(b, 1, 1376),
    # (Into the pit at x 2720-2880 for the health on its floor, and out.)
    lambda b: run_to(b, 2800, tol=8, hop=False),
    lambda b: run_to(b, 3020, tol=8, gaps=True),
    lambda b: fall_to(b, 1, 1952),
    lambda b: climb_onto(b, 1, 1376),
    # On east over the pit to the tube (x 4096-4224), down it to the third cellar (2432); that
    # west to its hole (x 768-896), down it to the fourth (2944); that east over its low walls to
    # the lift shaft (x 4320-4448), up it by wall jumps on its east wall past the cellars to the
    # top, and west onto the drone lab's floor (160).
    lambda b: run_to(b, 4040, tol=8, gaps=True),
    lambda b: fall_to(b, 1, 2432, x=4160),
    lambda b: run_to(b, 832, tol=6),
    lambda b: fall_to(b, 0, 2944, x=832),
    lambda b: run_to(b, 4400, tol=8),
    lambda b: wall_climb(b, 1, 150),
    # The drone lab west to its hole (x 800-928), a double jump up into the atrium (-64).
    lambda b: run_to(b, 850, tol=6),
    lambda b: up_to(b, 975, -64, launch=850),
    # (A double jump back over the hole onto the ledge on the atrium's west wall, y -256, for
    # the spread shot; off it east, past the hole.)
    lambda b: up_to(b, 790, -256, launch=975),
    lambda b: fall_to(b, 1, -64, x=1060),
    # The atrium east to the chimney (x 4192-4288), up it to the gantry run (-544).
    lambda b: run_to(b, 4240, tol=6, gaps=True),
    lambda b: climb_onto(b, -1, -544, inside=-160),
    # The gantry run west: a double jump over each 13-cell gap, the second jump late, under the
    # ceiling.
    lambda b: run_to(b, 3345, tol=4, hop=False),
    lambda b: leap(b, -1, land_top=-544, late=True),
    lambda b: run_to(b, 2673, tol=4, hop=False),
    lambda b: leap(b, -1, land_top=-544, late=True),
    lambda b: run_to(b, 2001, tol=4, hop=False),
    lambda b: leap(b, -1, land_top=-544, late=True),
    # The landings (y -672, -800) up to the hole (x 800-928) into the turrets' floor (-960).
    lambda b: up_to(b, 1060, -672),
    lambda b: up_to(b, 870, -800, double=False, launch=975),
    lambda b: up_to(b, 990, -960, launch=864),
    # The turrets' floor east to its hole (x 3968-4096), up into the last floor (-1184).
    # (Through the low door into the store room, x 3872-4288, for the rounds and the health.)
    lambda b: run_to(b, 4200, tol=8),
    lambda b: run_to(b, 4032, tol=6),
    lambda b: up_to(b, 3930, -1184, launch=4040),
    # The last floor west to the stairwell (x 768-896), a double jump up it to the roof (-1408).
    lambda b: up_to(b, 945, -1408, launch=830),
    # The roof: the trigger (x 1280); the Doctor, with the katana it hands over.
    lambda b: run_to(b, 1300, stop=False, until=lambda s: s.locked),
    lambda b: dodge_fight(b, 1300, jump_within=0),
)


LEVELS = {1: level1, 2: level2, 3: level3}
