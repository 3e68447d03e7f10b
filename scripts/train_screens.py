#!/usr/bin/env python3
"""Screenshots of the train at work, drawn offscreen while the autoplayer plays with both
upgrade cars bought: the train rolling onto a freshly built segment, the turret firing (a burst
of frames), the hero in the healing zone and the arrow to an off-screen station.

    scripts/train_screens.py WxH OUT_DIR [SEED]

Writes OUT_DIR/WxH-<shot>-<n>.png; pick the good ones by eye.
"""
import json, math, os, shutil, subprocess, sys, tempfile
size, out = sys.argv[1], sys.argv[2]
seed = sys.argv[3] if len(sys.argv) > 3 else "1"
data = tempfile.mkdtemp()
json.dump({"TurretWagonUpgradeLevel": 1, "HealingWagonUpgradeLevel": 1}, open(data + "/prefs.json", "w"))
env = dict(os.environ, SDL_VIDEODRIVER="offscreen", ALSOFT_DRIVERS="null")
p = subprocess.Popen([os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build", "dev", "src", "tracklayer"), "--automation", "--autoplay", "--data-dir", data,
                      "--seed", seed, "--mute", "--window", size, "--log-level", "error"],
                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, env=env)
def cmd(c):
    p.stdin.write(json.dumps(c) + "\n"); p.stdin.flush()
    return json.loads(p.stdout.readline())
taken = {}
def shot(name):
    if taken.get(name, 0) >= 3: return
    taken[name] = taken.get(name, 0) + 1
    cmd({"cmd": "screenshot", "path": f"{out}/{size}-{name}-{taken[name]}.png"}); cmd({"cmd": "step", "frames": 2})
    print("shot", name, frame, flush=True)
built_prev = None; frame = 0; last_build = -999
while frame < 60 * 480:
    r = cmd({"cmd": "step", "frames": 15}); frame = r.get("frame", frame)
    s = cmd({"cmd": "snapshot"})["snapshot"]
    t = s.get("train"); g = s.get("game", {})
    if g.get("state") not in ("Game",) or not t: continue
    if s.get("timeScale", 1) < 1 or any(x != "Game Panel" for x in g.get("openPanels", [])): continue
    rw = s.get("railway", {})
    built = sum(1 for seg in rw.get("segments", []) if seg["partsBuilt"] == seg["partsNeeded"])
    if built_prev is not None and built > built_prev: last_build = frame
    built_prev = built
    hero = g["hero"]["position"]
    def seen(pos):
        w = cmd({"cmd": "world_to_screen", "x": pos["x"], "y": pos["y"], "z": pos["z"]})
        return w.get("onScreen", False)
    lvl = next((l for l in ("Arena 1", "Arena 2", "Arena 3") if cmd({"cmd": "get", "path": l + "/Train"}).get("ok")), None)
    if not lvl: continue
    loco = cmd({"cmd": "get", "path": lvl + "/Train/Locomotive"})["position"]
    if t["moving"] and t["speed"] > 2 and frame - last_build < 240 and seen(loco): shot("rolling")
    for a in t["arrows"]:
        if a["name"] == "Station Arrow" and a["shown"] and not t["moving"] and frame > 1500: shot("station-arrow")
    for lvl in ("Arena 1", "Arena 2", "Arena 3"):
        tw = cmd({"cmd": "get", "path": f"{lvl}/Train/Turret Wagon"})
        if tw.get("ok"): break
    if tw.get("ok"):
        pos = tw["position"]
        near = [e for e in s.get("enemies", []) if math.dist((e["position"]["x"], e["position"]["z"]), (pos["x"], pos["z"])) < 10]
        if len(near) >= 1 and seen(pos) and taken.get("turret", 0) < 8:
            for _ in range(4):
                taken["turret"] = taken.get("turret", 0) + 1
                cmd({"cmd": "screenshot", "path": f"{out}/{size}-turret-{taken['turret']}.png"}); cmd({"cmd": "step", "frames": 2})
        hw = cmd({"cmd": "get", "path": tw["path"].replace("Turret Wagon", "Healing Wagon")})
        if hw.get("ok"):
            hp = hw["position"]
            if math.dist((hero["x"], hero["z"]), (hp["x"], hp["z"])) < 3.7: shot("healing")
    if all(taken.get(k, 0) >= 3 for k in ("rolling", "station-arrow", "turret", "healing")): break
cmd({"cmd": "quit"})
p.wait()
shutil.rmtree(data, ignore_errors=True)
print(taken)
