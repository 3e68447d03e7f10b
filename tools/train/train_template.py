#!/usr/bin/env python3
"""Builds the train template from the kit's primitives: a locomotive and three cars (coal,
turret, healing), their colliders, steam and smoke, and the upgrade items they read.

    tools/train/train_template.py [assets dir]

It also puts the train on the railway of every level template that has one: on the level's
track, with the finish short of the track's end, so that building the railway wins the level.

Cars stand one GAP apart behind the locomotive, along -Z; the train measures those gaps on
start and keeps them along the track.
"""
import json
import math
import sys
from pathlib import Path

GAP = 6.2
LOCOMOTIVE_LENGTH = 5.4
CAR_LENGTH = 4.6
# The cars are modelled at full size; the train stands smaller beside the soldiers.
SCALE = 0.75

def box(name, pos, scale, mat, rot=None, mesh="Box"):
    node = {"name": name, "position": list(pos), "scale": list(scale),
            "components": [{"type": "MeshRenderer", "mesh": {"asset": f"Meshes/{mesh}"},
                            "materials": [{"asset": f"Materials/{mat}"}]}]}
    if rot:
        node["rotation"] = list(rot)
    return node

WHEEL = 0.9  # diameter in model metres

def wheels(z_list, y=0.45, r=WHEEL, x=0.78, mat="Merge/Wagon Dark"):
    """Two axles (front, back) that the wagon animator turns; a light spoke on each wheel's face
    shows the turning."""
    axles = []
    for name, z in zip(("Front", "Back"), sorted(z_list, reverse=True)):
        parts = []
        for side, sx in (("L", -x), ("R", x)):
            parts.append(box(f"Wheel {side}", (sx, 0, 0), (r, 0.18, r), mat, (0, 0, 90), "Cylinder"))
            face = sx + (0.1 if sx > 0 else -0.1)
            parts.append(box(f"Spoke {side}", (face, 0, 0), (0.03, r * 0.9, 0.16), "Merge/Wagon Steel"))
        axles.append({"name": name, "position": [0, y, z], "children": parts})
    return [{"name": "Wheels", "children": axles}]

# Wheel turns per second at 1 m/s of train speed: the wheels roll without slipping. The wheel
# clip makes one turn a second at animator speed 1.
ROTATE_WHEEL_SPEED = round(1 / (math.pi * WHEEL * SCALE), 3)

def steam(name, pos, rate, size, colour, looping=True, play=False, speed=(0.5, 1.5), life=(0.8, 1.4)):
    # A particle system loops unless told otherwise: only a one-shot says so.
    once = {} if looping else {"looping": False}
    return {"name": name, "position": list(pos), "rotation": [-90, 0, 0],
            "components": [{"type": "ParticleSystem", **once, "playOnEnable": play,
                            "emissionRate": rate, "simulationSpace": "World",
                            "startLifetime": {"min": life[0], "max": life[1]},
                            "startSpeed": {"min": speed[0], "max": speed[1]},
                            "startSize": {"min": size, "max": size * 1.4},
                            "startColor": colour, "drag": 1.2,
                            "shape": {"type": "Cone", "angle": 12, "radius": 0.15},
                            "sizeOverLifetime": [{"time": 0, "value": 0.6}, {"time": 1, "value": 1.8}],
                            "colorOverLifetime": [{"time": 0, "color": "#FFFFFF"},
                                                  {"time": 1, "color": "#FFFFFF00"}],
                            "look": {"texture": "Disc"}}]}

def drawbar(name, length, gap):
    """The coupling to the car ahead, `gap` beyond this car's front: a bar to see and a solid
    box across the gap, so that the hero cannot slip between two cars. It reaches a little
    into both cars, so a bend opens no slit; bullets that hit it hit the train."""
    front = length / 2
    return {"name": "Drawbar", "position": [0, 0, front + gap / 2],
            "components": [{"type": "BoxCollider", "center": [0, 0.7, 0],
                            "size": [2.2, 1.2, gap + 0.6]},
                           {"type": "TrainCollider"}],
            "children": [box("Bar", (0, 0.6, 0), (0.3, 0.22, gap + 0.2), "Merge/Wagon Dark"),
                         box("Buffer Plate", (0, 0.6, gap / 2 - 0.05), (1.2, 0.4, 0.1),
                             "Merge/Wagon Steel")]}

def car(name, z, body, extra_components=(), children=(), length=4.6, height=2.2, gap_ahead=None):
    """A car: its Wagon, hit box (where enemies aim and bullets land) and blast. Its mesh rocks
    when the train is hit and carries the animator that turns the wheels. A car behind another
    carries the drawbar to it, so a locked car's bar hides with it."""
    mesh = {"name": "Mesh",
            "components": [{"type": "Animator",
                            "controller": {"asset": "Animations/Wagon/Wagon.controller"}}],
            "children": list(body)}
    node = {"name": name, "position": [0, 0, z],
            "components": [
                {"type": "BoxCollider", "center": [0, height / 2, 0], "size": [2.2, height, length]},
                {"type": "TrainCollider"},
                {"type": "Wagon", "_mesh": {"ref": f"{name}/Mesh"},
                 "_nextWagonLookPoint": {"ref": f"{name}/Coupling"},
                 "_attackCollider": {"ref": name}, "_rotateWheelSpeed": ROTATE_WHEEL_SPEED},
                {"type": "WagonExplosion", "_explosionSound": {"asset": "Audio/Explosion"}},
                *extra_components],
            "children": [mesh, {"name": "Coupling", "position": [0, 0.6, -length / 2 - 0.3]},
                         *children]}
    if gap_ahead is not None:
        node["children"].append(drawbar(name, length, gap_ahead))
    return node

def chassis(length, mat="Merge/Wagon Dark"):
    half = length / 2 - 0.8
    return [box("Chassis", (0, 0.75, 0), (1.9, 0.35, length), mat),
            *wheels([-half, half])]

def locomotive():
    body = [*chassis(4.8),
            box("Boiler", (0, 1.55, 0.6), (1.4, 1.4, 3.2), "Merge/Wagon Red", (90, 0, 0), "Cylinder"),
            box("Boiler Band", (0, 1.55, 1.3), (1.5, 0.12, 1.5), "Merge/Wagon Steel", (90, 0, 0), "Cylinder"),
            box("Cab", (0, 1.75, -1.6), (1.9, 1.9, 1.5), "Merge/Wagon Red"),
            box("Cab Roof", (0, 2.8, -1.6), (2.2, 0.16, 1.8), "Merge/Wagon Dark"),
            box("Window L", (-0.96, 2.0, -1.6), (0.04, 0.6, 0.8), "Merge/Wagon White"),
            box("Window R", (0.96, 2.0, -1.6), (0.04, 0.6, 0.8), "Merge/Wagon White"),
            box("Chimney", (0, 2.6, 1.6), (0.45, 0.7, 0.45), "Merge/Wagon Dark", None, "Cylinder"),
            box("Chimney Top", (0, 3.0, 1.6), (0.7, 0.15, 0.7), "Merge/Wagon Dark", None, "Cylinder"),
            box("Lamp", (0, 1.9, 2.25), (0.35, 0.35, 0.2), "Merge/Wagon White", (90, 0, 0), "Cylinder"),
            box("Cowcatcher", (0, 0.5, 2.55), (1.8, 0.45, 0.5), "Merge/Wagon Steel", (30, 0, 0))]
    particles = [steam("Main Smoke", (0, 3.1, 1.6), 18, 0.7, ["#5A5A5E", "#3C3C40"]),
                 steam("Horn Steam", (0, 2.4, 0.4), 0, 0.5, ["#F4F4F4"], looping=False),
                 steam("Piston Steam L", (-1.0, 0.6, 1.4), 15, 0.5, ["#F0F0F0"], life=(0.3, 0.6)),
                 steam("Piston Steam R", (1.0, 0.6, 1.4), 15, 0.5, ["#F0F0F0"], life=(0.3, 0.6))]
    particles[1]["components"][0]["bursts"] = [{"time": 0, "count": 14}]
    front = {"name": "Front", "position": [0, 1, 2.7], "layer": "Ignore Raycast",
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2.4, 2, 1.2]},
                            {"type": "TrainDeathCollider"}]}
    node = car("Locomotive", 0, body,
               [{"type": "Locomotive", "_hornSteam": {"ref": "Locomotive/Horn Steam"},
                 "_mainSmoke": {"ref": "Locomotive/Main Smoke"},
                 "_pistonSteam": [{"ref": "Locomotive/Piston Steam L"},
                                  {"ref": "Locomotive/Piston Steam R"}]}],
               [*particles, front], length=LOCOMOTIVE_LENGTH, height=3.0)
    return node

def coal_wagon(z):
    body = [*chassis(4.4),
            box("Bed", (0, 1.35, 0), (2.0, 0.9, 4.2), "Merge/Wagon Green"),
            box("Coal", (0, 1.85, 0), (1.7, 0.25, 3.8), "Merge/Wagon Dark"),
            box("Rim", (0, 1.82, 0), (2.1, 0.12, 4.3), "Merge/Wagon Steel")]
    return car("Coal Wagon", z, body, gap_ahead=GAP - LOCOMOTIVE_LENGTH / 2 - CAR_LENGTH / 2)

def turret_wagon(z):
    body = [*chassis(4.4),
            box("Deck", (0, 1.1, 0), (2.0, 0.5, 4.2), "Merge/Wagon Steel"),
            box("Sandbags", (0, 1.5, -1.4), (1.9, 0.35, 0.6), "Merge/Wagon Green")]
    turret = {"name": "Turret Base", "position": [0, 1.45, 0.4],
              "children": [box("Ring", (0, 0.1, 0), (1.5, 0.2, 1.5), "Merge/Wagon Dark", None, "Cylinder"),
                           box("Housing", (0, 0.5, 0), (1.1, 0.6, 1.2), "Merge/Wagon Green"),
                           {"name": "Barrel", "position": [0, 0.55, 0.3],
                            "children": [box("Gun", (0, 0, 0.8), (0.26, 1.6, 0.26), "Merge/Wagon Dark", (90, 0, 0), "Cylinder"),
                                         box("Muzzle Brake", (0, 0, 1.6), (0.36, 0.2, 0.36), "Merge/Wagon Dark", (90, 0, 0), "Cylinder"),
                                         {"name": "Shot Point", "position": [0, 0, 1.8],
                                          "children": [{"name": "Muzzle", "template": "Prefabs/Effects/Muzzle Flash"}]}]}]}
    node = car("Turret Wagon", z, body,
               [{"type": "AudioSource", "clip": {"asset": "Audio/Shot"}, "mixerGroup": "Effects",
                 "volume": 0.6},
                {"type": "TurretWagon", "_turretBase": {"ref": "Turret Wagon/Turret Base"},
                 "_turretBarrel": {"ref": "Turret Wagon/Turret Base/Barrel"},
                 "_shotPoint": {"ref": "Turret Wagon/Turret Base/Barrel/Shot Point"},
                 "_muzzle": {"ref": "Turret Wagon/Turret Base/Barrel/Shot Point/Muzzle"},
                 "_bulletPrefab": {"template": "Prefabs/Train/Turret Bullet"},
                 "_audioSource": {"ref": "Turret Wagon"}, "_shootRadius": 14}],
               [turret, {"name": "Upgrade", "template": "Prefabs/Train/Upgrades/Turret Wagon"}],
               gap_ahead=GAP - CAR_LENGTH)
    return node

def healing_wagon(z):
    body = [*chassis(4.4),
            box("Van", (0, 1.7, 0), (2.0, 1.6, 4.2), "Merge/Wagon White"),
            box("Roof", (0, 2.6, 0), (2.1, 0.16, 4.3), "Merge/Wagon Dark"),
            box("Cross H L", (-1.02, 1.8, 0), (0.04, 0.3, 1.0), "Merge/Wagon Red"),
            box("Cross V L", (-1.02, 1.8, 0), (0.04, 1.0, 0.3), "Merge/Wagon Red"),
            box("Cross H R", (1.02, 1.8, 0), (0.04, 0.3, 1.0), "Merge/Wagon Red"),
            box("Cross V R", (1.02, 1.8, 0), (0.04, 1.0, 0.3), "Merge/Wagon Red")]
    zone = {"name": "Healing Zone", "layer": "Ignore Raycast", "position": [0, 1, 0],
            "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 5},
                           {"type": "Trigger"}],
            "children": [box("Ring", (0, -0.97, 0), (10, 0.02, 10), "Train/Healing Zone", None, "Cylinder")]}
    # A label over the world scales with the screen's height, as the world under it does.
    bar = {"name": "Pool", "components": [{"type": "Canvas", "sortingOrder": -10, "matchWidthOrHeight": 1}],
           "children": [{"name": "Bar", "components": [
               {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [180, 26]},
               {"type": "CanvasGroup"},
               {"type": "Image", "color": "#1C2740"},
               {"type": "WorldPointLabel", "_target": {"ref": "Healing Wagon/Mesh"}, "_offset": [0, 3.6, 0]}],
               "children": [{"name": "Fill", "components": [
                   {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-6, -6]},
                   {"type": "Image", "color": "#4CE07A", "fillMethod": "Horizontal"}]},
                   {"name": "Timer", "components": [
                       {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                        "anchoredPosition": [0, 40], "sizeDelta": [200, 60]},
                       {"type": "Text", "text": ":30", "fontSize": 48, "bold": True, "wrap": False,
                        "outline": True, "outlineColor": "#1C2740"}]}]}]}
    node = car("Healing Wagon", z, body,
               [{"type": "HealingWagon", "_healingTrigger": {"ref": "Healing Wagon/Healing Zone"},
                 "_regenBar": {"ref": "Healing Wagon/Pool/Bar"},
                 "_fillImage": {"ref": "Healing Wagon/Pool/Bar/Fill"},
                 "_timerText": {"ref": "Healing Wagon/Pool/Bar/Timer"}}],
               [zone, bar, {"name": "Upgrade", "template": "Prefabs/Train/Upgrades/Healing Wagon"}],
               gap_ahead=GAP - CAR_LENGTH)
    return node

def bullet():
    return {"name": "Turret Bullet",
            "components": [{"type": "TrainTurretBullet", "_speed": 40},
                           {"type": "TrailRenderer", "time": 0.1, "startWidth": 0.2,
                            "minVertexDistance": 0.2, "blend": "Additive", "texture": "Glow",
                            "colorGradient": [{"time": 0, "color": "#FFF2A0FF"},
                                              {"time": 1, "color": "#FFB02000"}]}],
            "children": [box("Tracer", (0, 0, 0), (0.14, 0.14, 0.6), "Train/Tracer")]}

def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1) + "\n")

# Per level: cruising speed and the least advance worth setting off for (a segment is 8 m).
TRAIN_SETTINGS = {"_moveSpeed": 5, "_startMoveMinDistance": 6, "_accelerationTime": 1.5,
                  "_brakingTime": 1.5}
FINISH_SHORT_OF_END = 6


def place_train(level_path):
    level = json.loads(level_path.read_text())
    railway = next((c for c in level.get("children", []) if c.get("name") == "Railway"), None)
    if railway is None:
        return
    segments = next(c for c in railway["children"] if c.get("name") == "Segments")["children"]
    length = sum(next(x for x in s["components"] if x["type"] == "Rails").get("_lenght", 8)
                 for s in segments)  # a segment that gives no length has the default 8 m
    # A level may set its own train values (speed, health); the finish follows its track.
    old = next((c for c in level["children"] if c.get("name") == "Train"), {})
    own = next((x for x in old.get("components", []) if x["type"] == "Train"), {})
    own = {k: v for k, v in own.items() if k not in ("type", "_finishDistance")}
    train = {"template": "Prefabs/Train/Train", "name": "Train",
             "components": [{"type": "PathMover", "_waypath": {"ref": "Railway/Track"}},
                            {"type": "Train", **TRAIN_SETTINGS, **own,
                             "_finishDistance": length - FINISH_SHORT_OF_END}]}
    level["children"] = [c for c in level["children"] if c.get("name") != "Train"] + [train]
    railroad = next(c for c in railway["components"] if c["type"] == "Railroad")
    railroad["_train"] = {"ref": "Train"}
    level_path.write_text(json.dumps(level, indent=1) + "\n")


def main():
    assets = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "assets")
    cars = [locomotive(), coal_wagon(-GAP), turret_wagon(-2 * GAP), healing_wagon(-3 * GAP)]
    train = {
        "name": "Train", "scale": [SCALE, SCALE, SCALE],
        "components": [
            {"type": "PathMover", "_moveSpeed": 0},
            {"type": "Train", "_wagons": [{"ref": c["name"]} for c in cars]},
            {"type": "TrainFootprint"},
            {"type": "AudioSource", "mixerGroup": "Effects"},
            {"type": "TrainSounds", "_idle": {"asset": "Audio/Train/Idle"},
             "_horn": {"asset": "Audio/Train/Horn"},
             "_brakeRelease": {"asset": "Audio/Train/Brake Release"},
             "_moveStart": {"asset": "Audio/Train/Move Start"},
             "_moveLoop1": {"asset": "Audio/Train/Move Loop 1"},
             "_moveLoop2": {"asset": "Audio/Train/Move Loop 2"},
             "_brakeApply": {"asset": "Audio/Train/Brake Apply"},
             "_startAttackWave": {"asset": "Audio/Train/Attack Horn"},
             "_finishBoost": {"asset": "Audio/Train/Finish Boost"}}],
        "children": [{"name": "Health", "template": "Prefabs/Train/Upgrades/Train Health"}, *cars]}
    write(assets / "Resources/Prefabs/Train/Train.json", train)
    write(assets / "Resources/Prefabs/Train/Turret Bullet.json", bullet())
    for level in sorted((assets / "Resources/Prefabs/Levels").glob("*.json")):
        place_train(level)

if __name__ == "__main__":
    main()
