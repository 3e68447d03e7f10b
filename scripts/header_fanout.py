#!/usr/bin/env python3
"""Which of our headers the most compile units depend on, and what touching each one costs.

Reads Ninja's dependency log and build log of a finished build: for every header under src/ or
tests/ it prints the units that include it (directly or not) and the compile seconds those units
took in the last build, which is what an edit of the header recompiles.

  scripts/header_fanout.py [BUILD_DIR] [--top N]     (default build/dev, top 30)
"""
import argparse
import collections
import os
import subprocess


def unit_seconds(build):
    """Compile seconds of each output in the last build (later entries win)."""
    seconds = {}
    with open(os.path.join(build, ".ninja_log")) as log:
        for line in log:
            if line.startswith("#"):
                continue
            start, end, _, output, _ = line.rstrip("\n").split("\t")
            seconds[output] = (int(end) - int(start)) / 1000
    return seconds


def unit_headers(build):
    """Each unit's object file and the headers its dependency record lists."""
    deps = subprocess.run(["ninja", "-C", build, "-t", "deps"], check=True, capture_output=True,
                          text=True).stdout
    units = collections.defaultdict(list)
    unit = None
    for line in deps.splitlines():
        if line and not line.startswith(" "):
            unit = line.split(":")[0]
        elif line.strip() and unit:
            units[unit].append(os.path.normpath(os.path.join(build, line.strip())))
    return units


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build/dev")
    parser.add_argument("--top", type=int, default=30)
    args = parser.parse_args()
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
    ours = tuple(os.path.join(root, d) + os.sep for d in ("src", "tests"))
    seconds = unit_seconds(args.build)
    units = unit_headers(args.build)
    count = collections.Counter()
    cost = collections.Counter()
    for unit, headers in units.items():
        for header in set(headers):
            if header.startswith(ours) and not header.endswith((".cpp", ".cxx")):
                count[header] += 1
                cost[header] += seconds.get(unit, 0)
    total = sum(seconds.get(u, 0) for u in units)
    print(f"{len(units)} units, {total:.0f} compile seconds in all")
    print(f"{'units':>6} {'seconds':>8}  header")
    for header, n in count.most_common(args.top):
        print(f"{n:6d} {cost[header]:8.0f}  {os.path.relpath(header, root)}")


if __name__ == "__main__":
    main()
