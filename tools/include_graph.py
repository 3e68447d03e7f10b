#!/usr/bin/env python3
"""The include graph of the game folders under src/ (platform/ excluded): prints each cycle
group (folders that reach each other through includes) with the arrows inside it and a file
that makes each arrow.

With --check DOC, fails when an arrow inside a cycle group is not listed in DOC's "Include
cycles" section, written `a → b` or `a ↔ b` (both ways)."""
import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/')


def folder_of(path, src):
    return path.relative_to(src).parts[0]


def read_graph(src):
    """{folder: {included folder: first file that includes it}}"""
    graph = {}
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp", ".inl") or len(path.relative_to(src).parts) < 2:
            continue
        here = folder_of(path, src)
        if here == "platform":
            continue
        arrows = graph.setdefault(here, {})
        for line in path.read_text(encoding="utf-8").splitlines():
            m = INCLUDE.match(line)
            if m and m.group(1) not in (here, "platform") and (src / m.group(1)).is_dir():
                arrows.setdefault(m.group(1), str(path.relative_to(src)))
    return graph


def cycle_groups(graph):
    """Strongly connected groups of more than one folder (Tarjan)."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in graph.get(v, {}):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return groups


def listed_arrows(doc):
    text = pathlib.Path(doc).read_text(encoding="utf-8")
    section = text.split("## Include cycles", 1)[-1].split("\n## ", 1)[0]
    arrows = set()
    for a, way, b in re.findall(r"`([\w/]+) (→|↔) ([\w/]+)`", section):
        arrows.add((a, b))
        if way == "↔":
            arrows.add((b, a))
    return arrows


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--src", default=pathlib.Path(__file__).resolve().parent.parent / "src")
    parser.add_argument("--check", metavar="DOC")
    args = parser.parse_args()
    src = pathlib.Path(args.src)
    graph = read_graph(src)
    allowed = listed_arrows(args.check) if args.check else None
    unlisted = []
    for group in cycle_groups(graph):
        print("cycle group: " + ", ".join(group))
        for a in group:
            for b, file in sorted(graph[a].items()):
                if b not in group:
                    continue
                mark = ""
                if allowed is not None and (a, b) not in allowed:
                    unlisted.append(f"{a} → {b} ({file})")
                    mark = "   NOT LISTED"
                print(f"  {a} → {b}  ({file}){mark}")
    if unlisted:
        print(f"{len(unlisted)} arrow(s) close a cycle but are not listed in {args.check}:")
        for arrow in unlisted:
            print("  " + arrow)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
