"""The railway levels after the arenas (levels 7-20 of the list): their tracks, scenery, waves
and trains. railway_levels.py lays them out; this file is the designer's sheet.

Each level asks a little more than the one before: a longer track, rails lying farther off, a
tougher wave (more strong enemies, mini bosses, train attacks), a train that must cover more
ground. Every fifth level ends with a boss; mini bosses join from level 5 on. The railway is the
way to win: a level's wave spawns (its enemies times its delay) for longer than the bot takes to
build its gaps (13-16, fewer on the tracks whose pieces lie far), so clearing the wave first is
the exception. docs/balance.md shows what the bot makes of it.
"""
import math

MEADOW = {"ground": "Grass", "edge": "Meadow Edge", "decals": ["Grass Dark"], "tufts": "Tuft",
          "props": ["Crate", "Rock", "Tree"], "scenery": ["Rock", "Tree"]}
DESERT = {"ground": "Sand", "edge": "Dune Edge", "decals": ["Sand Dark", "Pebble"], "tufts": None,
          "props": ["Crate", "Rock", "Cactus", "Red Rock"], "scenery": ["Rock", "Cactus", "Red Rock"]}
FOREST = {"ground": "Forest Floor", "edge": "Forest Edge", "decals": ["Moss"], "tufts": None,
          "props": ["Crate", "Rock", "Tree", "Pine"], "scenery": ["Rock", "Tree", "Pine"]}
CANYON = {"ground": "Clay", "edge": "Dune Edge", "decals": ["Sand Dark", "Pebble"], "tufts": None,
          "props": ["Red Rock", "Rock", "Crate"], "scenery": ["Red Rock", "Rock"]}
MOOR = {"ground": "Moss", "edge": "Forest Edge", "decals": ["Grass Dark", "Pebble"], "tufts": "Tuft",
        "props": ["Rock", "Pine", "Crate"], "scenery": ["Pine", "Rock"]}

# Light: the sun's angles and colour, the sky's ambient.
NOON = {"rotation": [60, -35, 0], "color": [1, 0.945, 0.839, 1], "sky": [0.788, 0.839, 0.902, 1]}
MORNING = {"rotation": [38, 40, 0], "color": [1, 0.91, 0.78, 1], "sky": [0.75, 0.82, 0.92, 1]}
EVENING = {"rotation": [30, -120, 0], "color": [1, 0.8, 0.62, 1], "sky": [0.72, 0.7, 0.8, 1]}
OVERCAST = {"rotation": [70, 10, 0], "color": [0.86, 0.88, 0.92, 1], "sky": [0.8, 0.82, 0.86, 1]}


def circle(cx, cz, r, start, end, step):
    """Markers on an arc: a radial stretch of track about (cx, cz), degrees from +Z toward +X."""
    out, a = [], start
    while (a <= end) if step > 0 else (a >= end):
        out.append((round(cx + r * math.sin(math.radians(a)), 1), round(cz + r * math.cos(math.radians(a)), 1)))
        a += step
    return out


ATTACKERS = ["Simple Runner", "Bruiser", "Gunner"]


def wave(simple, strong, strong_kinds, mini=0, boss=0, delay=1.0, runners=True, attacks=()):
    """A wave record: simple enemies (with runners), strong ones of the given kinds, mini bosses
    and bosses, the pause between spawns, and the train attacks: (enemies, after how many
    kills) each, sent at the train rather than the hero."""
    w = {"simple": (["Simple", "Simple Runner"] if runners else ["Simple"], simple),
         "strong": (strong_kinds, strong), "delay": delay}
    if mini:
        w["mini"] = (["Fireball Thrower"], mini)
    if boss:
        w["boss"] = (["Boss"], boss)
    if attacks:
        w["attacks"] = [(ATTACKERS, count, after) for count, after in attacks]
    return w


def money(radius, delay, limit):
    """Dollars placed in the field: how far from the hero, every how many seconds, how many."""
    return {"_spawnRadius": radius, "_spawnDelay": delay, "_maxSpawnCount": limit}


CAMPAIGN = [
    {   # Two long straights joined by a dog-leg: room to see the rails coming.
        "file": "Level 7", "seed": 707, **MEADOW, "light": MORNING,
        "markers": [(0, -84), (0, -34), (14, -16), (14, 34), (2, 52), (2, 96)],
        "gaps": 15,
        "wave": wave(78, 26, ["Bruiser", "Gunner"], mini=1, delay=1.70), "cap": 22,
        "train": {"_moveSpeed": 5, "_maxHp": 1000}, "puddles": 0, "money": money(16, 20, 8),
    },
    {   # Four S-bends in the dunes: the station swaps sides at every bend.
        "file": "Level 8", "seed": 808, **DESERT, "light": NOON,
        "markers": [(-12, -82), (-12, -62), (12, -46), (12, -26), (-12, -10), (-12, 10),
                    (12, 26), (12, 46), (-8, 64), (-8, 90)],
        "gaps": 16,
        "wave": wave(78, 29, ["Bruiser", "Gunner"], mini=1, delay=1.70), "cap": 23,
        "train": {"_moveSpeed": 5, "_maxHp": 1000}, "puddles": 0, "money": money(17, 20, 8),
    },
    {   # A U around a wood in the middle: enemies come through the trees.
        "file": "Level 9", "seed": 909, **FOREST, "light": OVERCAST,
        "markers": [(-22, -70), (-22, 10), (-10, 34), (10, 34), (22, 10), (22, -40), (34, -58), (34, -84)],
        "gaps": 12,
        "wave": wave(61, 32, ["Bruiser", "Gunner"], mini=1, delay=1.70,
                 attacks=[(6, 40)]), "cap": 24,
        "train": {"_moveSpeed": 5, "_maxHp": 1300}, "puddles": 4, "money": money(18, 19, 9),
    },
    {   # Boss: a long radial sweep about a canyon floor, then a run to the finish.
        "file": "Level 10", "seed": 1010, **CANYON, "light": EVENING,
        "markers": [(0, -90), (0, -60)] + circle(0, -10, 38, 180, 450, 30) + [(38, 40), (28, 84)],
        "gaps": 14,
        "wave": wave(67, 38, ["Bruiser", "Gunner"], mini=2, boss=1, delay=1.70,
                 attacks=[(6, 45)]), "cap": 26,
        "train": {"_moveSpeed": 5.5, "_maxHp": 1200}, "puddles": 0, "money": money(19, 19, 9),
    },
    {   # Zig-zag on the meadow: short legs, tight corners, rails strewn wide.
        "file": "Level 11", "seed": 1111, **MEADOW, "light": EVENING,
        "markers": [(0, -92), (16, -72), (-4, -52), (16, -32), (-4, -12), (16, 8), (-4, 28), (16, 48), (0, 72), (0, 96)],
        "gaps": 15,
        "wave": wave(67, 40, ["Bruiser", "Gunner"], mini=2, delay=1.70,
                 attacks=[(6, 45)]), "cap": 28,
        "train": {"_moveSpeed": 5.5, "_maxHp": 1200}, "puddles": 3, "money": money(20, 18, 10), "dropMax": 22,
    },
    {   # The moor: one long bend and a straight where gunners hold the ground.
        "file": "Level 12", "seed": 1212, **MOOR, "light": OVERCAST,
        "markers": [(-30, -80), (-30, -40), (-14, -14), (14, -4), (30, 20), (30, 60), (14, 86), (14, 108)],
        "gaps": 13,
        "wave": wave(60, 44, ["Gunner", "Bruiser", "Gunner"], mini=2, delay=1.70,
                 attacks=[(8, 45)]), "cap": 29,
        "train": {"_moveSpeed": 5.5, "_maxHp": 1500}, "puddles": 5, "money": money(21, 18, 10), "dropMax": 22,
    },
    {   # A spiral into the forest: the track turns in on itself, the field stays open.
        "file": "Level 13", "seed": 1313, **FOREST, "light": MORNING,
        "markers": [(-34, -70), (34, -70), (34, 34), (-22, 34), (-22, -38), (12, -38), (12, 8)],
        "gaps": 14,
        "wave": wave(65, 46, ["Bruiser", "Gunner"], mini=4, delay=1.70,
                 attacks=[(8, 45)]), "cap": 31,
        "train": {"_moveSpeed": 5.5, "_maxHp": 1300}, "puddles": 0, "money": money(22, 17, 11), "dropMax": 24,
    },
    {   # Double S through red rock: long sightlines, runners in numbers.
        "file": "Level 14", "seed": 1414, **CANYON, "light": NOON,
        "markers": [(10, -96), (10, -70), (-14, -50), (-14, -26), (10, -6), (10, 18), (-14, 38),
                    (-14, 62), (10, 82), (10, 108)],
        "gaps": 14,
        "wave": wave(64, 50, ["Bruiser", "Gunner"], mini=3, delay=1.70,
                 attacks=[(8, 50)]), "cap": 32,
        "train": {"_moveSpeed": 6, "_maxHp": 1300}, "puddles": 0, "money": money(23, 17, 11), "dropMax": 24,
    },
    {   # Boss: a loop around a hill on the moor and a radial run about it.
        "file": "Level 15", "seed": 1515, **MOOR, "light": EVENING,
        "markers": [(0, -100), (0, -64)] + circle(0, -12, 42, 180, 420, 30) + [(36, 40), (26, 70), (26, 100)],
        "gaps": 14,
        "wave": wave(55, 42, ["Bruiser", "Gunner"], mini=4, boss=1, delay=1.70,
                 attacks=[(8, 50)]), "cap": 30,
        "train": {"_moveSpeed": 6, "_maxHp": 1400}, "puddles": 0, "money": money(24, 16, 12), "dropMax": 24,
    },
    {   # Chicanes on a long straight over the meadow after rain.
        "file": "Level 16", "seed": 1616, **MEADOW, "light": OVERCAST,
        "markers": [(0, -110), (0, -80), (12, -68), (12, -44), (0, -32), (0, -4), (-12, 8), (-12, 32),
                    (0, 44), (0, 70), (12, 82), (12, 110)],
        "gaps": 14,
        "wave": wave(62, 60, ["Bruiser", "Gunner", "Gunner"], mini=5, delay=1.70,
                 attacks=[(10, 55)]), "cap": 37,
        "train": {"_moveSpeed": 6, "_maxHp": 1400}, "puddles": 6, "money": money(25, 16, 12), "dropMax": 25,
    },
    {   # A wide U around a canyon pillar field; the far leg comes back past the start.
        "file": "Level 17", "seed": 1717, **CANYON, "light": MORNING,
        "markers": [(-30, -90), (-30, 20), (-16, 48), (16, 48), (30, 20), (30, -30), (44, -52), (44, -100)],
        "gaps": 11,
        "wave": wave(53, 53, ["Bruiser", "Gunner", "Gunner"], mini=4, delay=1.90,
                 attacks=[(8, 50)]), "cap": 35,
        "train": {"_moveSpeed": 6.5, "_maxHp": 1600}, "puddles": 0, "money": money(26, 15, 13), "dropMax": 25,
    },
    {   # The long zig-zag through the dunes, every corner a fight.
        "file": "Level 18", "seed": 1818, **DESERT, "light": EVENING,
        "markers": [(0, -110), (18, -88), (-4, -66), (18, -44), (-4, -22), (18, 0), (-4, 22), (18, 44),
                    (-4, 66), (12, 88), (12, 112)],
        "gaps": 15,
        "wave": wave(61, 68, ["Bruiser", "Gunner", "Gunner"], mini=5, delay=1.70,
                 attacks=[(10, 55)]), "cap": 37,
        "train": {"_moveSpeed": 6.5, "_maxHp": 1500}, "puddles": 4, "money": money(27, 15, 13), "dropMax": 26,
    },
    {   # Deep forest: a bend, a loop back and a last straight.
        "file": "Level 19", "seed": 1919, **FOREST, "light": OVERCAST,
        "markers": [(-36, -96), (-36, -40), (-18, -16), (10, -16), (28, 4), (28, 36), (8, 56), (-16, 56),
                    (-30, 76), (-30, 112)],
        "gaps": 14,
        "wave": wave(51, 76, ["Bruiser", "Gunner", "Gunner"], mini=5, delay=1.80,
                 attacks=[(8, 55)]), "cap": 39,
        "train": {"_moveSpeed": 6.5, "_maxHp": 1700}, "puddles": 5, "money": money(28, 14, 14), "dropMax": 26,
    },
    {   # Final boss: the longest track, S-bends and a radial sweep through the dunes.
        "file": "Level 20", "seed": 2020, **DESERT, "light": EVENING,
        "markers": [(0, -120), (0, -92), (-16, -76), (-16, -52), (0, -40)] + circle(0, 0, 36, 150, -90, -30)
                   + [(-48, 26), (-36, 60), (-20, 88), (-20, 120)],
        "gaps": 7,
        "wave": wave(47, 84, ["Bruiser", "Gunner"], mini=5, boss=2, delay=1.50,
                 attacks=[(10, 25), (10, 70)]), "cap": 37,
        "train": {"_moveSpeed": 8, "_maxHp": 2400}, "puddles": 0, "money": money(29, 14, 14), "dropMax": 22,
    },
]
