"""Whole-process start-up, side by side: from exec until each program's first window is mapped.

Usage: startup_time.py RUNS NAME=BINARY=TITLE...
The programs are started in turn, round after round (the order rotating from round to round,
so none always runs first), and the median of each is printed with its ratio to the first.
The map is seen as a MapNotify on the root window, so no polling delay is counted.
"""
import os
import select
import statistics
import subprocess
import sys
import time

from Xlib import X, display

runs = int(sys.argv[1])
programs = [arg.split("=", 2) for arg in sys.argv[2:]]
d = display.Display()
root = d.screen().root
root.change_attributes(event_mask=X.SubstructureNotifyMask)
d.sync()


def drain():
    while d.pending_events():
        d.next_event()


def wait_for_map(title, deadline):
    while time.perf_counter() < deadline:
        while d.pending_events():
            event = d.next_event()
            if event.type != X.MapNotify:
                continue
            try:
                if event.window.get_wm_name() == title:
                    return True
            except Exception:
                pass
        select.select([d], [], [], 0.05)
    return False


times = {name: [] for name, _, _ in programs}
env = dict(os.environ, QT_QPA_PLATFORM="xcb")
for r in range(runs):
    for k in range(len(programs)):
        name, binary, title = programs[(r + k) % len(programs)]
        drain()
        start = time.perf_counter()
        p = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL)
        if not wait_for_map(title, start + 20):
            p.kill()
            sys.exit(f"{name}: no window titled {title!r} within 20 s")
        times[name].append((time.perf_counter() - start) * 1000)
        p.kill()
        p.wait()
        d.sync()
        time.sleep(0.1)

base = statistics.median(times[programs[0][0]])
for name, _, _ in programs:
    t = times[name]
    m = statistics.median(t)
    print(f"{name:>12}: median of {runs} {m:6.1f} ms (min {min(t):.1f}, max {max(t):.1f}), "
          f"{m / base:.2f} x {programs[0][0]}")
