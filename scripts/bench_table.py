"""Runs the benchmarks behind the performance aims and prints them as one table."""
import json
import os
import resource
import subprocess
import sys
import tempfile
import time

BENCH = "build/bench/bench"
GAME = "build/bench/src/tracklayer"


def run_bench(name, cores, filt, extra=(), env=None):
    out = subprocess.run(
        ["taskset", "-c", cores, f"{BENCH}/{name}", f"--benchmark_filter={filt}",
         "--benchmark_format=json", *extra],
        check=True, capture_output=True, text=True, env={**os.environ, **(env or {})}).stdout
    return json.loads(out[out.index("{"):])["benchmarks"]


def median_cpu_ms(name, filt, cores="2"):
    rows = run_bench(name, cores, filt, ["--benchmark_repetitions=3"])
    return next(r["cpu_time"] for r in rows if r.get("aggregate_name") == "median")


def levels():
    figures = []
    for r in run_bench("bench_level", "2", "."):
        figures.append(r["sim_s"] / (r["cpu_time"]))  # cpu_time is in seconds here
    return figures


def autoplay_run():
    """Three levels played by the bot: simulated seconds per second of CPU."""
    with tempfile.TemporaryDirectory() as data:
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        out = subprocess.run(
            ["taskset", "-c", "2", GAME, "--headless", "--autoplay", "--data-dir", data,
             "--seed", "1", "--levels", "3"], check=True, capture_output=True, text=True).stdout
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    played = sum(json.loads(line).get("time", 0) for line in out.splitlines()
                 if line.startswith("{"))
    return played / cpu if cpu > 0 else 0


def windowed(crowd):
    rows = run_bench("bench_window", "4-7", f"/{crowd}(/|$)", env={"LP_NUM_THREADS": "4"})
    return rows[0]


def build_times():
    tree = "build/bench-buildtime"
    env = {**os.environ, "CCACHE_DISABLE": "1"}
    subprocess.run(["cmake", "--preset", "dev", "-B", tree], check=True, capture_output=True,
                   env=env)
    subprocess.run(["cmake", "--build", tree, "--target", "clean"], check=True,
                   capture_output=True)
    start = time.time()
    subprocess.run(["taskset", "-c", "0,1", "cmake", "--build", tree, "-j", "2"], check=True,
                   capture_output=True, env=env)
    cold = time.time() - start
    os.utime("src/platform/core/SceneObject.h")
    start = time.time()
    subprocess.run(["taskset", "-c", "0,1", "cmake", "--build", tree, "-j", "2"], check=True,
                   capture_output=True, env=env)
    return cold, time.time() - start


def main():
    rows = []
    tick = median_cpu_ms("bench_simulation", "/1000")
    rows.append(("simulation tick, 1,000 enemies (CPU median)", "<= 8 ms", f"{tick:.1f} ms"))
    arenas = levels()
    rows.append(("a whole level headless, arenas 1/2/3 (sim s per CPU s)", ">= 300x",
                 " / ".join(f"{x:.0f}x" for x in arenas)))
    rows.append(("the 3-level autoplay run", ">= 300x", f"{autoplay_run():.0f}x"))
    for crowd, aim in ((20, "P99 <= 33 ms"), (200, "P50 <= 33 ms")):
        w = windowed(crowd)
        rows.append((f"windowed 540x960, llvmpipe on 4 cores, {crowd} enemies", aim,
                     f"wall P50 {w['wall_p50_ms']:.1f} / P90 {w['wall_p90_ms']:.1f} / "
                     f"P99 {w['wall_p99_ms']:.1f} ms; main-thread CPU P50 "
                     f"{w['cpu_p50_ms']:.1f} / P99 {w['cpu_p99_ms']:.1f} ms"))
    if len(sys.argv) > 1 and sys.argv[1] == "--build":
        cold, touched = build_times()
        rows.append(("cold build of the dev preset on 2 cores", "<= 6 min", f"{cold / 60:.1f} min"))
        rows.append(("rebuild after touching SceneObject.h, 2 cores", "<= 2 min",
                     f"{touched / 60:.1f} min"))
    width = max(len(r[0]) for r in rows)
    print(f"{'what':<{width}} | {'aim':<13} | now")
    print(f"{'-' * width}-|-{'-' * 13}-|-{'-' * 20}")
    for what, aim, now in rows:
        print(f"{what:<{width}} | {aim:<13} | {now}")
    print("load:", open("/proc/loadavg").read().strip())


if __name__ == "__main__":
    main()
