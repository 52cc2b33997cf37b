"""A screenshot of weston's output as a desktop portal takes one: the windows as weston shows
them, over the test's own picture in place of weston's background and panel, so that a pixel
outside the windows is known from the picture's pattern.

Usage: weston_shot.py RUNTIME SOCKET X_WINDOW SCALE PATTERN OUT
Weston's output is read from its X window on the test's X server (DISPLAY); where its windows
are, in its logical pixels, from its debug stream of the scene graph."""
import os
import re
import subprocess
import sys
import tempfile

WINDOW = re.compile(r"top-level window '[^\n]*\n\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)")


def main():
    runtime, socket, window, scale, pattern, out = sys.argv[1:]
    k = int(scale)
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=socket)
    scene = subprocess.run(["weston-debug", "scene-graph"], env=env, capture_output=True, check=True,
                           timeout=10).stdout.decode(errors="replace")
    with tempfile.TemporaryDirectory() as folder:
        output = os.path.join(folder, "output.png")
        subprocess.run(["import", "-window", window, output], check=True, timeout=10)
        command = ["convert", pattern]
        # Bottom-most first, as the scene graph lists them top-most first.
        for found in reversed(WINDOW.findall(scene)):
            left, top, right, bottom = (int(v) * k for v in found)
            command += ["(", output, "-crop", f"{right - left}x{bottom - top}+{left}+{top}", "+repage", ")",
                        "-geometry", f"+{left}+{top}", "-composite"]
        partial = out + ".part"
        subprocess.run(command + ["-define", "png:color-type=2", f"png:{partial}"], check=True, timeout=10)
        os.replace(partial, out)


if __name__ == "__main__":
    main()
