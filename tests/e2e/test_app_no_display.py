"""Without a display the program says so in one line on stderr and exits with status 1."""
import os
import subprocess
import sys

BIN = os.environ.get("TINTMILL_BIN", "build/app/tintmill")
cases = {
    "DISPLAY not set": {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")},
    "DISPLAY unreachable": dict({k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM")},
                                DISPLAY=":987"),
}
passed = failed = 0
for name, env in cases.items():
    r = subprocess.run([BIN], env=env, capture_output=True, timeout=30)
    lines = r.stderr.decode().strip().splitlines()
    ok = r.returncode == 1 and len(lines) == 1 and "cannot open the display" in lines[0]
    print(("PASS " if ok else "FAIL ") + f"{name}: status {r.returncode}, stderr {lines!r}")
    passed += ok
    failed += not ok
print(f"{passed} passed, {failed} failed")
sys.exit(1 if failed else 0)
