"""Times whole-process start-up: from exec to the main menu mapped and painted, median of 15."""
import os
import statistics
import subprocess
import sys
import time

from Xlib import X, display

binary = sys.argv[1]
d = display.Display()
root = d.screen().root


def main_menu_mapped():
    for w in root.query_tree().children:
        try:
            if w.get_wm_name() == "Tintmill" and w.get_attributes().map_state == X.IsViewable:
                return True
        except Exception:
            pass
    return False


times = []
for _ in range(15):
    start = time.perf_counter()
    p = subprocess.Popen([binary])
    while not main_menu_mapped():
        time.sleep(0.002)
    times.append((time.perf_counter() - start) * 1000)
    p.kill()
    p.wait()
    time.sleep(0.1)
print(f"start-up to main menu mapped, median of 15: {statistics.median(times):.0f} ms "
      f"(min {min(times):.0f}, max {max(times):.0f})")
