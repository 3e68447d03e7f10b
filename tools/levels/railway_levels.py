#!/usr/bin/env python3
"""Lays out the railway levels: a long field along a winding track, its segments (built ones
and gaps), the railroad, the drop point, props kept clear of the track, and scenery beyond the
hedges. The wave of each level and its light are kept from the level file as it stands.

    tools/levels/railway_levels.py [assets dir]

The teaching levels (TUTORIALS) are laid out the same way and made whole here: their wave,
light, scripts and placed enemies come from their entries, not from a file.

The track geometry here mirrors TangentialWaypath (straight legs joined by arcs) closely enough
to place the part meshes on it; the game builds the exact path from the same markers.
"""
import json
import math
import random
import sys
from pathlib import Path

from campaign import CAMPAIGN

SEGMENT = 8.0        # metres of track per segment
PART = 2.0           # metres per part mesh
RADIUS = 9.0         # steering radius of the corners
SECTOR = 0.5         # longest arc chord
FIELD_MARGIN_X = 28  # field beyond the track's sides: room for the scattered pieces
FIELD_MARGIN_Z = 26
RAILS_DEFAULT_LENGTH = 8  # Rails' own defaults: a segment the data need not spell out
RAILS_DEFAULT_PARTS = 4
# Component defaults the generated data leaves out, so that a change of a default reaches
# every level.
DEFAULTS = {"Railroad": {"_dropRailsMaxRadius": 30},
            "LevelMoneySpawn": {"_spawnRadius": 16, "_spawnDelay": 20, "_maxSpawnCount": 8},
            "WaveChain": {"_waveStarts": 5}}


def component(kind, **fields):
    """A component record without the fields that equal the component's defaults."""
    defaults = DEFAULTS.get(kind, {})
    return {"type": kind, **{k: v for k, v in fields.items() if defaults.get(k, object()) != v}}
TRACK_CLEARANCE = 9  # props keep this far from the track (the station stands at 6)

LEVELS = [
    {
        "file": "Arena 1", "seed": 11,
        "markers": [(0, -62), (0, -38), (14, -18), (14, 6), (-10, 28), (-10, 50), (2, 70)],
        # "gaps" spreads that many gaps along the track (or "pattern": A built, G a gap).
        "pattern": "AAGAGAGGAGAAAA",
        # Most pieces come from enemies: the first arena teaches to hunt the carriers.
        "groundShare": 20,
        "ground": "Grass", "edge": "Meadow Edge",
        "decals": ["Grass Dark"], "tufts": "Tuft",
        "props": ["Crate", "Rock", "Tree"], "scenery": ["Rock", "Tree"],
        "heroOffset": -5,
    },
    {
        "file": "Arena 2", "seed": 22,
        "markers": [(-8, -70), (-8, -46), (12, -30), (12, -6), (-12, 14), (-12, 38), (8, 58), (8, 80)],
        # The first train attack: a sturdier train.
        "gaps": 6, "train": {"_maxHp": 1300},
        "ground": "Sand", "edge": "Dune Edge",
        "decals": ["Sand Dark", "Pebble"], "tufts": None,
        "props": ["Crate", "Rock", "Cactus", "Red Rock"], "scenery": ["Rock", "Cactus", "Red Rock"],
        "heroOffset": -5,
    },
    {
        "file": "Arena 3", "seed": 33,
        "markers": [(6, -78), (6, -54), (-14, -36), (-14, -12), (10, 8), (10, 32), (-10, 52), (-10, 74), (4, 92)],
        # The first boss and two train attacks: a short railway and a sturdier train.
        "gaps": 5, "train": {"_maxHp": 1300},
        "ground": "Forest Floor", "edge": "Forest Edge",
        "decals": ["Moss"], "tufts": None,
        "props": ["Crate", "Rock", "Tree", "Pine"], "scenery": ["Rock", "Tree", "Pine"],
        "heroOffset": -5,
    },
]


# --- track geometry -------------------------------------------------------------------------

def sub(a, b): return (a[0] - b[0], a[1] - b[1])
def add(a, b): return (a[0] + b[0], a[1] + b[1])
def mul(a, s): return (a[0] * s, a[1] * s)
def length(a): return math.hypot(a[0], a[1])
def norm(a):
    l = length(a)
    return (a[0] / l, a[1] / l) if l > 1e-5 else (0.0, 0.0)


def turn(v, degrees):
    """Turns (x, z) about up; positive takes +Z toward +X."""
    r = math.radians(degrees)
    return (v[0] * math.cos(r) + v[1] * math.sin(r), -v[0] * math.sin(r) + v[1] * math.cos(r))


def signed_angle(a, b):
    cross_up = a[1] * b[0] - a[0] * b[1]
    c = max(-1.0, min(1.0, (a[0] * b[0] + a[1] * b[1]) / (length(a) * length(b))))
    angle = math.degrees(math.acos(c))
    return angle if cross_up >= 0 else -angle


def polyline(markers):
    pts = []
    def put(p):
        if not pts or (p[0] - pts[-1][0]) ** 2 + (p[1] - pts[-1][1]) ** 2 >= 1e-10:
            pts.append(p)
    e = 0.0
    for i in range(len(markers) - 1):
        p, q = markers[i], markers[i + 1]
        u = norm(sub(q, p))
        if i == 0 or e != 0:
            put(add(p, mul(u, e)))
        leg = length(sub(q, p))
        nxt, theta = float("inf"), 0.0
        if i + 2 < len(markers):
            nxt = length(sub(markers[i + 2], q))
            theta = signed_angle(sub(q, p), sub(markers[i + 2], q))
        t = abs(RADIUS * math.tan(math.radians(theta / 2)))
        if t > nxt or t > leg:
            t = min(leg, nxt)
        t = min(t, leg - e)
        if t == 0:
            put(q)
        else:
            r = abs(t / math.tan(math.radians(theta / 2)))
            t1 = add(p, mul(u, leg - t))
            c = add(t1, mul(turn(u, 90 if theta >= 0 else -90), r))
            k = math.ceil(r * abs(theta) * math.pi / 180 / SECTOR)
            for j in range(k):
                put(add(c, turn(sub(t1, c), theta * j / k)))
        e = t
    return pts


class Track:
    def __init__(self, markers):
        self.points = polyline(markers)
        self.lengths = [length(sub(b, a)) for a, b in zip(self.points, self.points[1:])]
        self.total = sum(self.lengths)

    def at(self, d):
        """(position, direction) at distance d."""
        for a, b, l in zip(self.points, self.points[1:], self.lengths):
            if d < l:
                u = norm(sub(b, a))
                return add(a, mul(u, d)), u
            d -= l
        return self.points[-1], norm(sub(self.points[-1], self.points[-2]))

    def distance_to(self, p):
        best = float("inf")
        for a, b in zip(self.points, self.points[1:]):
            ab = sub(b, a)
            t = max(0.0, min(1.0, ((p[0] - a[0]) * ab[0] + (p[1] - a[1]) * ab[1]) / max(1e-9, ab[0] ** 2 + ab[1] ** 2)))
            best = min(best, length(sub(p, add(a, mul(ab, t)))))
        return best


def yaw(direction):
    return round(math.degrees(math.atan2(direction[0], direction[1])), 2)


def r2(v): return round(v, 3)


# --- level parts ----------------------------------------------------------------------------

def segment_count(track):
    d, n = 0.0, 0
    while track.total - d >= PART * 0.75:
        d += min(SEGMENT, track.total - d)
        n += 1
    return n


def railway(level, track):
    markers = [{"name": f"Corner {i + 1}", "position": [x, 0, z], "components": [{"type": "Waypoint"}]}
               for i, (x, z) in enumerate(level["markers"])]
    segments = []
    d, index = 0.0, 0
    while track.total - d >= PART * 0.75:
        seg_len = min(SEGMENT, track.total - d)
        parts = max(1, round(seg_len / PART))
        start, _ = track.at(d)
        kind = level["pattern"][index] if index < len(level["pattern"]) else "A"
        children = []
        for i in range(parts):
            p, u = track.at(d + (i + 0.5) * seg_len / parts)
            children.append({"template": "Prefabs/Railroad/Rails Part", "name": f"Part {i + 1}",
                             "position": [r2(p[0] - start[0]), 0.06, r2(p[1] - start[1])],
                             "rotation": [0, yaw(u), 0]})
        # Values equal to the component's defaults (8 m, 4 parts) are left out.
        rails = {"type": "Rails", "_invisibleMaterial": {"asset": "Materials/Railroad/Rails Ghost"}}
        if r2(seg_len) != RAILS_DEFAULT_LENGTH:
            rails["_lenght"] = r2(seg_len)
        if parts != RAILS_DEFAULT_PARTS:
            rails["_partsCount"] = parts
        if kind == "A":
            rails["_active"] = True
        segments.append({"name": f"Segment {index + 1}", "position": [r2(start[0]), 0, r2(start[1])],
                         "components": [rails], "children": children})
        d += seg_len
        index += 1
    return {
        "name": "Railway",
        "components": [
            component("Railroad", _waypath={"ref": "Railway/Track"},
                      _railsItem={"template": "Prefabs/Railroad/Rails Item"},
                      _dropRailsMinRadius=7, _dropRailsMaxRadius=level.get("dropMax", 20),
                      **({"_partRailsSpawnOnGround": level["groundShare"]} if "groundShare" in level else {})),
            {"type": "EnemyRailsDealer", **({"_everyEnemy": level["everyEnemy"]} if "everyEnemy" in level else {})},
        ],
        "children": [
            {"name": "Track", "components": [{"type": "TangentialWaypath", "_steeringRadius": RADIUS,
                                                "_steeringSectorsMaxLenght": SECTOR}],
             "children": markers},
            {"name": "Segments", "children": segments},
            {"template": "Prefabs/Railroad/Rails Drop Point", "name": "Drop Point"},
        ],
    }


def renderer(mesh, material, shadows=False):
    r = {"type": "MeshRenderer", "mesh": {"asset": "Meshes/" + mesh},
         "materials": [{"asset": "Materials/Environment/" + material}]}
    if not shadows:
        r["castShadows"] = False
    return r


def field(bounds, level):
    (x0, x1), (z0, z1) = bounds
    w, h = x1 - x0, z1 - z0
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    ground = {"name": "Ground", "position": [cx, -0.5, cz],
              "components": [{"type": "NavStatic", "surface": "Ground"}, {"type": "BoxCollider", "size": [w, 1, h]}],
              "children": [{"name": "Surface", "scale": [w, 1, h], "components": [renderer("Box", level["ground"])]}]}
    ring = 40
    outside = {"name": "Outside", "children": []}
    hedges = {"name": "Bounds", "children": []}
    for name, pos, size in [("North", (cx, z1 + ring / 2), (w + 2 * ring, ring)),
                            ("South", (cx, z0 - ring / 2), (w + 2 * ring, ring)),
                            ("East", (x1 + ring / 2, cz), (ring, h)),
                            ("West", (x0 - ring / 2, cz), (ring, h))]:
        outside["children"].append({
            "name": name, "layer": "Outside Level", "position": [pos[0], -0.5, pos[1]],
            "components": [{"type": "BoxCollider", "size": [size[0], 1, size[1]]}],
            "children": [{"name": "Surface", "position": [0, -0.02, 0], "scale": [size[0], 1, size[1]],
                          "components": [renderer("Box", level["edge"])]}]})
    for name, pos, size in [("North", (cx, z1 + 0.5), (w + 2, 1)), ("South", (cx, z0 - 0.5), (w + 2, 1)),
                            ("East", (x1 + 0.5, cz), (1, h)), ("West", (x0 - 0.5, cz), (1, h))]:
        hedges["children"].append({
            "name": name, "layer": "Outside Level", "position": [pos[0], 1.5, pos[1]],
            "components": [{"type": "BoxCollider", "size": [size[0], 3, size[1]]}],
            "children": [{"name": "Hedge", "position": [0, -1.1, 0], "scale": [size[0], 0.8, size[1]],
                          "components": [renderer("Rounded Box", "Hedge", True)]}]})
    return ground, outside, hedges


def decals(rng, bounds, level):
    """Ground patches and tufts: copies of the decal templates, scattered."""
    (x0, x1), (z0, z1) = bounds
    out = []
    for i in range(46):
        out.append({"template": "Prefabs/Environment/Decals/" + rng.choice(level["decals"]),
                    "name": f"Patch {i + 1}",
                    "position": [r2(rng.uniform(x0 + 4, x1 - 4)), 0.005, r2(rng.uniform(z0 + 4, z1 - 4))],
                    "rotation": [0, rng.randrange(0, 360, 15), 0],
                    "scale": [r2(rng.uniform(3, 7)), 0.01, r2(rng.uniform(2.5, 6))]})
    if level["tufts"]:
        for i in range(40):
            s = rng.uniform(0.25, 0.45)
            out.append({"template": "Prefabs/Environment/Decals/" + level["tufts"], "name": f"Detail {i + 1}",
                        "position": [r2(rng.uniform(x0 + 2, x1 - 2)), r2(s * 0.4), r2(rng.uniform(z0 + 2, z1 - 2))],
                        "rotation": [0, rng.randrange(0, 360, 15), 0], "scale": [r2(s), r2(s * 0.8), r2(s)]})
    return {"name": "Decals", "children": out}


def props(rng, bounds, track, level, keep_clear):
    (x0, x1), (z0, z1) = bounds
    out, tries = [], 0
    while len(out) < 34 and tries < 5000:
        tries += 1
        p = (rng.uniform(x0 + 3, x1 - 3), rng.uniform(z0 + 3, z1 - 3))
        if track.distance_to(p) < TRACK_CLEARANCE or any(length(sub(p, q)) < r for q, r in keep_clear):
            continue
        if any(length(sub(p, (o["position"][0], o["position"][2]))) < 5 for o in out):
            continue
        kind = rng.choice(level["props"])
        o = {"template": "Prefabs/Environment/" + kind, "name": f"{kind} {len(out) + 1}",
             "position": [r2(p[0]), 0, r2(p[1])], "rotation": [0, rng.randrange(0, 360, 15), 0]}
        if kind != "Crate":
            o["scale"] = r2(rng.uniform(0.8, 1.1))
        out.append(o)
    return {"name": "Props", "children": out}


def scenery(rng, bounds, level):
    (x0, x1), (z0, z1) = bounds
    out = []
    while len(out) < 48:
        p = (rng.uniform(x0 - 26, x1 + 26), rng.uniform(z0 - 26, z1 + 26))
        if x0 - 3 < p[0] < x1 + 3 and z0 - 3 < p[1] < z1 + 3:
            continue
        kind = rng.choice(level["scenery"])
        out.append({"template": "Prefabs/Environment/" + kind, "name": f"{kind} {len(out) + 1}",
                    "layer": "Outside Level", "position": [r2(p[0]), 0, r2(p[1])],
                    "rotation": [0, rng.randrange(0, 360, 15), 0], "scale": r2(rng.uniform(1.1, 1.6)),
                    "components": [{"type": "NavStatic", "enabled": False}]})
    return {"name": "Scenery", "children": out}


def spread_gaps(segments, gaps):
    """A gap pattern for a track of `segments`: two built segments at the start and three at the
    end, `gaps` gaps spread evenly between them."""
    inner = max(1, segments - 5)
    share = min(1.0, gaps / inner)
    middle = "".join("G" if int((i + 1) * share) > int(i * share) else "A" for i in range(inner))
    return "AA" + middle + "AAA"


# --- ground tiles streamed around the hero --------------------------------------------------

# The screen shows the ground up to 20 m ahead of the hero (25 m to the sides on a landscape
# screen), and he runs up to 7.5 m before the next check sees him in a new cell: every cell of
# the 3 x 3 block must be longer than both.
TILE_MIN_ROW = 30
TILE_COLUMNS = 2
# Neighbouring tiles overlap by this much, so that no hairline crack shows the sky.
TILE_OVERLAP = 0.1
PLANE_SIZE = 10  # the Plane mesh's side in metres
VERGE = 2.5
# The verge along the field's ends: its ground, and the small details scattered on it.
VERGE_LOOKS = {"Grass": ("Grass Dark", "Cone", "Tuft"),
               "Sand": ("Sand Dark", "Low Sphere", "Pebble"),
               "Forest Floor": ("Moss", "Low Sphere", "Rock"),
               "Clay": ("Red Rock Dark", "Low Sphere", "Red Rock"),
               "Moss": ("Grass Dark", "Cone", "Tuft")}


def tile_grid(bounds):
    """Cell size and rows: two columns across the field and whole rows along it, so that the
    field's ends fall on row borders."""
    (x0, x1), (z0, z1) = bounds
    rows = max(1, int((z1 - z0) // TILE_MIN_ROW))
    return ((x1 - x0) / TILE_COLUMNS, (z1 - z0) / rows), rows


def tile_template(name, size, ground, seed, end=0):
    """A middle tile, or (end -1 / 1) a tile of the field's south / north end row with a verge
    along the hedge."""
    w, h = size
    # A flat plane, not a box: a box's side wall meets the neighbour's top at the same height
    # and shows through it as a dark seam.
    children = [{"name": "Surface",
                 "scale": [r2((w + TILE_OVERLAP) / PLANE_SIZE), 1, r2((h + TILE_OVERLAP) / PLANE_SIZE)],
                 "components": [renderer("Plane", ground)]}]
    if end:
        verge, mesh, detail = VERGE_LOOKS[ground]
        edge = end * (h / 2 - VERGE / 2)
        children.append({"name": "Verge", "position": [0, 0.004, r2(edge)],
                         "scale": [r2(w + TILE_OVERLAP), 0.008, VERGE],
                         "components": [renderer("Box", verge)]})
        rng = random.Random(seed * 7 + end)
        for i in range(int(w // 2.5)):
            s = rng.uniform(0.25, 0.45)
            x = -w / 2 + (i + rng.uniform(0.2, 0.8)) * 2.5
            z = edge + rng.uniform(-VERGE / 2 + 0.3, VERGE / 2 - 0.3)
            children.append({"name": f"Detail {i + 1}", "position": [r2(x), r2(s * 0.4), r2(z)],
                             "rotation": [0, rng.randrange(0, 360, 15), 0],
                             "scale": [r2(s), r2(s * 0.8), r2(s)],
                             "components": [renderer(mesh, detail)]})
    return {"name": name, "children": children}


def tile_paths(file):
    return {kind: f"Prefabs/Levels/Ground/{file} {kind}" for kind in ("Tile", "South", "North")}


def write_ground_tiles(resources, file, ground, seed, bounds):
    size, _ = tile_grid(bounds)
    for end, (kind, path) in zip((0, -1, 1), tile_paths(file).items()):
        out = resources / (path + ".json")
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_text(json.dumps(tile_template(f"{file} {kind}", size, ground, seed, end), indent=1) + "\n")


def stream_ground(file, bounds, ground, outside):
    """Puts the ground's look into tiles streamed around the hero: the one big surface goes
    (its collider stays for the navmesh and the spawn search), the outside ring is lifted over
    tiles that reach beyond the field, and the south and north end rows get the side tiles."""
    ground["children"] = [c for c in ground.get("children", []) if c.get("name") != "Surface"]
    for side in outside["children"]:
        for surface in side["children"]:
            surface["position"][1] = 0.01
    (x0, _), (z0, _) = bounds
    size, rows = tile_grid(bounds)
    paths = tile_paths(file)
    return {"name": "Ground Chunks", "components": [{
        "type": "MapChunks", "_startPosition": [x0, 0, z0], "_size": [r2(size[0]), r2(size[1])],
        "_tilePrefab": {"template": paths["Tile"]},
        "_tilePrefabLeftSide": {"template": paths["South"]},
        "_tilePrefabRightSide": {"template": paths["North"]},
        # Every cell of the end rows, on whichever column.
        "_leftSideBeginCell": {"x": 1000, "y": 1}, "_rightSideBeginCell": {"x": -1000, "y": rows}}]}


def stream_hand_made(path, file, bounds, ground_look, seed):
    """The same for a level laid out by hand, found by its objects' names."""
    level = json.loads(path.read_text())
    kids = {c.get("name"): c for c in level["children"]}
    chunks = stream_ground(file, bounds, kids["Ground"], kids["Outside"])
    level["children"] = [c for c in level["children"] if c.get("name") != "Ground Chunks"]
    level["children"].insert(level["children"].index(kids["Ground"]) + 1, chunks)
    path.write_text(json.dumps(level, indent=1) + "\n")
    write_ground_tiles(path.parents[2], file, ground_look, seed, bounds)


def field_bounds(track):
    xs = [p[0] for p in track.points]
    zs = [p[1] for p in track.points]
    return ((math.floor(min(xs) - FIELD_MARGIN_X), math.ceil(max(xs) + FIELD_MARGIN_X)),
            (math.floor(min(zs) - FIELD_MARGIN_Z), math.ceil(max(zs) + FIELD_MARGIN_Z)))


def build(level, old):
    rng = random.Random(level["seed"])
    track = Track(level["markers"])
    if "gaps" in level:
        level["pattern"] = spread_gaps(segment_count(track), level["gaps"])
    bounds = field_bounds(track)
    rail = railway(level, track)
    # The hero starts beside the track a little before the first gap, the station's side opposite.
    first_gap = level["pattern"].index("G")
    p, u = track.at(first_gap * SEGMENT - 4)
    side = turn(u, -90)
    offset = level.get("heroOffset", -5)
    hero = add(p, mul(side, -offset if offset < 0 else offset))
    keep_clear = [(hero, 6)]
    for i, kind in enumerate(level["pattern"]):
        if kind == "G":
            m, f = track.at(i * SEGMENT + SEGMENT / 2)
            keep_clear.append((add(m, mul(turn(f, 90), 6)), 6))
    old = old or {"name": level["file"], "children": [],
                  "components": [{"type": "LevelSettings", "_heroPoint": {"ref": "Hero Point"}},
                                 {"type": "NavMeshSurface"}]}
    kept = {c["name"]: c for c in old["children"] if "name" in c}
    # Nested templates laid into the level by hand (its puddles) stay as they are.
    nested = [c for c in old["children"] if "template" in c and "name" not in c]
    if level.get("puddles"):
        nested.append(puddles(rng, track, level))
    ground, outside, hedges = field(bounds, level)
    components = [c for c in old["components"] if c["type"] != "LevelMoneySpawn"]
    if "money" in level:
        components.append(component("LevelMoneySpawn", **level["money"]))
    chunks = stream_ground(level["file"], bounds, ground, outside)
    return {
        "name": old["name"],
        "components": components,
        "children": nested + [
            sun(level["light"]) if "light" in level else kept["Sun"],
            {"name": "Hero Point", "position": [r2(hero[0]), 0, r2(hero[1])], "rotation": [0, yaw(u), 0]},
            wave_manager(level) if "wave" in level else kept["Wave Manager"],
            ground,
            chunks,
            decals(rng, bounds, level),
            outside,
            hedges,
            rail,
            props(rng, bounds, track, level, keep_clear),
            scenery(rng, bounds, level),
        ] + train(level, kept),
    }


def sun(light):
    return {"name": "Sun", "rotation": light["rotation"],
            "components": [{"type": "DirectionalLight", "color": light["color"], "skyAmbient": light["sky"]}]}


def wave_manager(level):
    sheet = level["wave"]
    record = {}
    for key, field_name in [("simple", "_simpleEnemies"), ("strong", "_strongEnemies"),
                            ("mini", "_miniBosses"), ("boss", "_bosses")]:
        if key in sheet:
            kinds, count = sheet[key]
            record[field_name] = {"_enemies": [{"template": "Prefabs/Enemies/" + k} for k in kinds],
                                  "_count": count}
    record["_spawnDelay"] = sheet["delay"]
    if "attacks" in sheet:
        record["_trainAttacks"] = [{"_enemies": [{"template": "Prefabs/Enemies/" + k} for k in kinds],
                                    "_count": count, "_afterKills": after}
                                   for kinds, count, after in sheet["attacks"]]
    manager = {"type": "WaveManager", "_wave": record}
    if "cap" in level:
        manager["_maxEnemiesOnScreen"] = level["cap"]
    return {"name": "Wave Manager", "components": [manager]}


def train(level, kept):
    """The level's own train settings; tools/train/train_template.py completes the train."""
    if "train" in level:
        return [{"name": "Train", "components": [{"type": "Train", **level["train"]}]}]
    return [kept["Train"]] if "Train" in kept else []


def puddles(rng, track, level):
    """Puddles beside the track, where the camera follows the hero, and the mirror they share."""
    out, tries = [], 0
    while len(out) < level["puddles"] and tries < 2000:
        tries += 1
        p, u = track.at(rng.uniform(0.1, 0.9) * track.total)
        side = turn(u, 90 if rng.random() < 0.5 else -90)
        q = add(p, mul(side, rng.uniform(5, 11)))
        if track.distance_to(q) < 4.5 or any(length(sub(q, (o["position"][0], o["position"][2]))) < 14 for o in out):
            continue
        out.append({"template": "Prefabs/Environment/Puddle", "name": f"Puddle {len(out) + 1}",
                    "position": [r2(q[0]), 0, r2(q[1])], "rotation": [0, rng.randrange(0, 360, 10), 0],
                    "scale": [r2(rng.uniform(1, 1.4)), 1, r2(rng.uniform(1, 1.4))]})
    return {"name": "Puddles",
            "components": [{"type": "PlanarReflectionManager", "reflectPlane": {"ref": "Puddles/Mirror"},
                            "puddleMaterial": {"asset": "Materials/Environment/Puddle"},
                            "cullingMask": -2097, "resolutionDivider": 3}],
            "children": [{"name": "Mirror", "position": [0, 0.017, 0]}] + out}


# --- teaching levels -------------------------------------------------------------------------

SIMPLE = [{"template": "Prefabs/Enemies/Simple"}]
SIMPLE_AND_RUNNER = SIMPLE + [{"template": "Prefabs/Enemies/Simple Runner"}]
BRUISER = [{"template": "Prefabs/Enemies/Bruiser"}]
STEPS_ARROW = {"template": "Prefabs/Tutorials/Steps Arrow"}

# Played first, in this order. "enemies" are placed beside the hero: "ahead" metres along the
# track's direction at the hero point, "side" metres to its right (negative: away from the
# track, which runs on the hero's right). The script object comes first in the level, before
# the railway and the wave manager that read it or are counted by it.
TUTORIALS = [
    {
        # One placed enemy whose crystals fill the first experience level; the train shows once
        # it is dead; the rails popup switches the building on. Enemies trickle in slowly.
        "file": "Tutorial", "seed": 101, "script": "Tutorial",
        "markers": [(0, -46), (0, -14), (12, 4), (12, 34)],
        "pattern": "AAAAGAGAAA",
        "ground": "Grass", "edge": "Meadow Edge",
        "decals": ["Grass Dark"], "tufts": "Tuft",
        "props": ["Crate", "Rock", "Tree"], "scenery": ["Rock", "Tree"],
        "heroOffset": -5, "sun": [50, 30, 0],
        "waveRecord": {"_simpleEnemies": {"_enemies": SIMPLE, "_count": 22}, "_spawnDelay": 2.4},
        "enemies": [{"ahead": 9, "side": -2, "enemy": {"_crystalCount": 10}}],
        "hint": None,
    },
    {
        # Five waves back to back: the chain starts each as the last one has spawned, and the
        # script hurries the third in and ends the level once the fifth is cleared.
        "file": "Tutorial 1", "seed": 102, "script": "Tutorial1",
        "markers": [(-6, -60), (-6, -34), (10, -16), (10, 12), (-4, 32), (-4, 52)],
        "pattern": "AAAGAGAGAGAGAAA",
        "ground": "Grass", "edge": "Meadow Edge",
        "decals": ["Grass Dark"], "tufts": "Tuft",
        "props": ["Crate", "Rock", "Tree"], "scenery": ["Rock", "Tree"],
        "heroOffset": -5, "sun": [55, -20, 0],
        "waveRecord": {"_simpleEnemies": {"_enemies": SIMPLE_AND_RUNNER, "_count": 7},
                 "_strongEnemies": {"_enemies": BRUISER, "_count": 1}, "_spawnDelay": 1.4},
        "waveStarts": 5,
        "enemies": [],
        "hint": "Enemies come in waves. Keep moving and clear them all!",
    },
    {
        # The first rails-building level: no pieces on the ground, enemies bring them; three
        # placed enemies carry one each, and footsteps lead the way.
        "file": "Tutorial 2", "seed": 103, "script": "Tutorial2",
        "markers": [(4, -58), (4, -30), (-10, -12), (-10, 16), (6, 36), (6, 58)],
        "pattern": "AAAGAAGAAAAA",
        "ground": "Sand", "edge": "Dune Edge",
        "decals": ["Sand Dark", "Pebble"], "tufts": None,
        "props": ["Crate", "Rock", "Cactus"], "scenery": ["Rock", "Cactus", "Red Rock"],
        "heroOffset": -5, "sun": [60, -35, 0],
        "railroad": {"_partRailsSpawnOnGround": 0}, "dealer": {"_everyEnemy": 2},
        "waveRecord": {"_simpleEnemies": {"_enemies": SIMPLE_AND_RUNNER, "_count": 24},
                 "_strongEnemies": {"_enemies": BRUISER, "_count": 2}, "_spawnDelay": 1.6},
        "enemies": [{"ahead": 12, "side": -6}, {"ahead": 4, "side": -13}, {"ahead": 20, "side": -2}],
        "hint": "Enemies carry rails. Follow the footsteps, then bring the rails to the station!",
    },
]


def tutorial_script(level, enemy_refs):
    kind = level["script"]
    components = [{"type": kind}]
    if kind == "Tutorial":
        components[0]["_enemy"] = enemy_refs[0]
    elif kind == "Tutorial1":
        components.append(component("WaveChain", _waveStarts=level["waveStarts"]))
    elif kind == "Tutorial2":
        components[0].update({"_stepsArrow": STEPS_ARROW, "_enemies": enemy_refs})
    if level["hint"]:
        components.append({"type": "TutorialHint", "_text": level["hint"]})
    return {"name": "Tutorial Script", "components": components}


def placed_enemies(level, hero, direction):
    out = []
    for i, e in enumerate(level["enemies"]):
        p = add(add(hero, mul(direction, e["ahead"])), mul(turn(direction, 90), e["side"]))
        node = {"template": "Prefabs/Enemies/Simple", "name": f"Enemy {i + 1}",
                "position": [r2(p[0]), 0, r2(p[1])], "rotation": [0, yaw(mul(direction, -1)), 0]}
        if "enemy" in e:
            node["components"] = [{"type": "Enemy", **e["enemy"]}]
        out.append(node)
    return {"name": "Tutorial Enemies", "children": out}


def build_tutorial(level):
    shell = {"name": level["file"],
             "components": [{"type": "LevelSettings", "_heroPoint": {"ref": "Hero Point"}},
                            {"type": "NavMeshSurface"}],
             "children": [{"name": "Sun", "rotation": level["sun"],
                           "components": [{"type": "DirectionalLight"}]},
                          {"name": "Wave Manager",
                           "components": [{"type": "WaveManager", "_wave": level["waveRecord"]}]}]}
    out = build(level, shell)
    railway = next(c for c in out["children"] if c.get("name") == "Railway")
    railway["components"][0].update(level.get("railroad", {}))
    railway["components"][1].update(level.get("dealer", {}))
    point = next(c for c in out["children"] if c.get("name") == "Hero Point")
    hero = (point["position"][0], point["position"][2])
    heading = math.radians(point["rotation"][1])
    enemies = placed_enemies(level, hero, (math.sin(heading), math.cos(heading)))
    refs = [{"ref": "Tutorial Enemies/" + e["name"]} for e in enemies["children"]]
    spots = [(e["position"][0], e["position"][2]) for e in enemies["children"]]
    props = next(c for c in out["children"] if c.get("name") == "Props")
    props["children"] = [o for o in props["children"]
                         if all(length(sub((o["position"][0], o["position"][2]), q)) > 3 for q in spots)]
    out["children"] = [tutorial_script(level, refs)] + out["children"] + [enemies]
    return out


# The stress arena with a railway across it, for measuring what the railway adds to a frame.
STRESS = {"markers": [(-80, -80), (-80, -20), (-20, 0), (-20, 60), (60, 80)],
          "pattern": "AAGAGGAGAGAGAAAAGAGA"}


def stress_railway():
    rail = railway(STRESS, Track(STRESS["markers"]))
    rail["components"][0]["_waypath"] = {"ref": "Railway/Track"}
    return {"template": "Prefabs/Levels/Stress Arena", "name": "Stress Railway", "children": [rail]}


def main():
    assets = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "assets")
    levels = assets / "Resources/Prefabs/Levels"
    for level in TUTORIALS:
        path = levels / (level["file"] + ".json")
        path.write_text(json.dumps(build_tutorial(level), indent=1) + "\n")
        write_ground_tiles(assets / "Resources", level["file"], level["ground"], level["seed"],
                           field_bounds(Track(level["markers"])))
        print(path)
    for level in LEVELS + CAMPAIGN:
        path = levels / (level["file"] + ".json")
        old = json.loads(path.read_text()) if path.exists() and "wave" not in level else None
        path.write_text(json.dumps(build(level, old), indent=1) + "\n")
        write_ground_tiles(assets / "Resources", level["file"], level["ground"], level["seed"],
                           field_bounds(Track(level["markers"])))
        print(path)
    # The stress arena is laid out by hand: a 200 m square of grass around the origin.
    stress_arena = levels / "Stress Arena.json"
    stream_hand_made(stress_arena, "Stress Arena", ((-100, 100), (-100, 100)), "Grass", 1)
    print(stress_arena)
    path = levels / "Stress Railway.json"
    path.write_text(json.dumps(stress_railway(), indent=1) + "\n")
    print(path)


if __name__ == "__main__":
    main()
