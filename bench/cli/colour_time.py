"""Whole-process time of `tintmill colour 336699` against `cjpeg -version`, run in turns.

Both are started the same way, one after the other, so that whatever the machine is doing
weighs on both alike; the medians and their ratio are printed.
"""
import os
import statistics
import subprocess
import sys
import time

binary = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 201
commands = {"tintmill colour 336699": [binary, "colour", "336699"], "cjpeg -version": ["cjpeg", "-version"]}
env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
times = {name: [] for name in commands}
for name, argv in commands.items():  # warm the page cache
    subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
for _ in range(runs):
    for name, argv in commands.items():
        start = time.perf_counter()
        subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env, check=False)
        times[name].append((time.perf_counter() - start) * 1000)
medians = {name: statistics.median(t) for name, t in times.items()}
for name, t in times.items():
    print(f"{name}: median of {runs} {medians[name]:.2f} ms (min {min(t):.2f}, max {max(t):.2f})")
ratio = medians["tintmill colour 336699"] / medians["cjpeg -version"]
print(f"ratio {ratio:.2f} (target at most 3)")
