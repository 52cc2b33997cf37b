"""What the command-line tests share: the binary, the fixtures, a run of the program with no
display to reach, and the PASS/FAIL lines ctest shows."""
import os
import subprocess
import sys
import tempfile

BIN = os.path.abspath(os.environ.get("TINTMILL_BIN", "build/app/tintmill"))
SOURCE_DIR = os.environ.get("TINTMILL_SOURCE_DIR", os.getcwd())
IMAGES = os.path.join(SOURCE_DIR, "tests", "fixtures", "images")
WEB = os.path.join(IMAGES, "web")
# The command line must not need a display.
ENV = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
failures = []


def run(*args, cwd=None, timeout=120):
    """The program with no standard input: its exit status, standard output and standard error."""
    p = subprocess.run([BIN, *args], stdin=subprocess.DEVNULL, capture_output=True, env=ENV, timeout=timeout, cwd=cwd)
    return p.returncode, p.stdout.decode(), p.stderr.decode()


def check(name, condition, detail=""):
    print(("PASS " if condition else "FAIL ") + name + ("" if condition else f": {detail}"))
    if not condition:
        failures.append(name)


def finish(tests=()):
    """Runs each test with a temporary folder of its own, then ends with the count of failures."""
    for t in tests:
        with tempfile.TemporaryDirectory() as tmp:
            t(tmp)
    print(f"{len(failures)} failed")
    sys.exit(1 if failures else 0)
