#!/usr/bin/env python3
"""Fails when a library of the Qt-free foundation links a Qt module, directly or through others.

The libraries held to it: tintmill_base, tintmill_io, every tintmill_gfx*, every tintmill_*_core, and every
library declared in base/, gfx/, io/ or a */core/ folder. The link graph is the build's own: the
configured build's options are read from its cache and CMake writes the graph (--graphviz) of a
fresh configure of the same sources into a temporary folder.
"""
import argparse
import pathlib
import re
import subprocess
import sys
import tempfile

HELD_NAMES = re.compile(r"^(tintmill_base|tintmill_io|tintmill_gfx.*|tintmill_.+_core)$")
# Executables in the graph are build tools (AUTOMOC's Qt6::moc), not links.
LIBRARY_SHAPES = {"octagon", "doubleoctagon", "tripleoctagon", "pentagon", "hexagon", "septagon"}
CACHE_KEYS = ("CMAKE_BUILD_TYPE", "CMAKE_CXX_COMPILER", "CMAKE_GENERATOR")


def cached_options(build_dir):
    options = {}
    for line in (build_dir / "CMakeCache.txt").read_text().splitlines():
        m = re.match(r"^([A-Za-z_][A-Za-z0-9_]*):[A-Z]+=(.*)$", line)
        if m and (m.group(1) in CACHE_KEYS or m.group(1).startswith("TINTMILL_")):
            options[m.group(1)] = m.group(2)
    return options


def write_graph(cmake, source, options, folder):
    generator = options.pop("CMAKE_GENERATOR", "Ninja")
    dot = folder / "graph.dot"
    command = [cmake, "-S", str(source), "-B", str(folder / "build"), "-G", generator,
               f"--graphviz={dot}"] + [f"-D{k}={v}" for k, v in options.items()]
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit("configure failed:\n" + done.stdout + done.stderr)
    return dot.read_text()


def parse_graph(text):
    labels, shapes, edges = {}, {}, {}
    for m in re.finditer(r'"(node\d+)" \[ label = "([^"]*)", shape = (\w+)', text):
        labels[m.group(1)] = m.group(2)
        shapes[m.group(1)] = m.group(3)
    for m in re.finditer(r'"(node\d+)" -> "(node\d+)"', text):
        edges.setdefault(m.group(1), []).append(m.group(2))
    return labels, shapes, edges


def declared_in_foundation_folders(source):
    names = set()
    folders = [source / "base", source / "gfx", source / "io"] + sorted(source.glob("*/core"))
    for folder in folders:
        for lists in folder.rglob("CMakeLists.txt"):
            names.update(re.findall(r"add_library\(\s*([A-Za-z0-9_]+)", lists.read_text()))
    return names


def qt_paths(start, labels, shapes, edges):
    """Each Qt library reachable from start, with the chain of links that reaches it."""
    found, seen, stack = [], {start}, [[start]]
    while stack:
        path = stack.pop()
        for nxt in edges.get(path[-1], []):
            if nxt in seen or shapes.get(nxt) not in LIBRARY_SHAPES:
                continue
            seen.add(nxt)
            if labels[nxt].startswith(("Qt5", "Qt6", "Qt::")):
                found.append(path + [nxt])
            else:
                stack.append(path + [nxt])
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--source", required=True, type=pathlib.Path)
    parser.add_argument("--build", required=True, type=pathlib.Path)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="tintmill-layering-") as tmp:
        text = write_graph(args.cmake, args.source, cached_options(args.build), pathlib.Path(tmp))
    labels, shapes, edges = parse_graph(text)
    by_name = {label: node for node, label in labels.items()}
    held = sorted(n for n in by_name if HELD_NAMES.match(n)) + sorted(
        n for n in declared_in_foundation_folders(args.source) if n in by_name and not HELD_NAMES.match(n))
    if "tintmill_base" not in held or not any(n.endswith("_core") for n in held):
        sys.exit("the graph lacks the foundation libraries; is this the project's build?")

    failures = 0
    for name in held:
        for path in qt_paths(by_name[name], labels, shapes, edges):
            failures += 1
            print(f"{name} links Qt: " + " -> ".join(labels[n] for n in path))
    print(f"checked {len(held)} libraries: {', '.join(held)}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
