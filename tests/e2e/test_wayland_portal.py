"""The program as a native Wayland client on weston, reading the desktop through the stand-in
portal: "Whole screen" pressed through the accessibility tree, the copy read back from the
Wayland clipboard with wl-paste.

Weston runs on its X11 backend, inside the test's own X server: Debian 12's headless backend
has no seat, and a compositor without a seat has no clipboard at all (wl-copy and wl-paste
answer "Missing a seat")."""
import os
import shutil
import subprocess
import sys
import tempfile

import harness
from harness import image_size, pixel, run, wait_for
from portal_support import FakePortal, shot_at, write_png

WIDTH, HEIGHT = 1024, 768
COPY = "Copy Screen"


class WaylandTintmill(harness.Tintmill):
    """The program under a Wayland compositor: no X windows to find, only the accessibility tree."""

    def __init__(self, env):
        harness.pyatspi.Registry.getDesktop(0)
        self.proc = subprocess.Popen([harness.BIN], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        wait_for(lambda: self._app(), 20, "the program in the accessibility tree")
        wait_for(lambda: self.controls("Assorted", role="page tab"), 20, "the main menu")

    def shown(self, title):
        app = self._app()
        return any(w is not None and w.name == title and
                   w.getState().contains(harness.pyatspi.STATE_SHOWING) for w in app) if app else False

    def press(self, name, role=None, window=None):
        node = self.control(name, role, window)
        action = node.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        action.doAction(names.index("Press") if "Press" in names else 0)


def paste(path):
    r = run("wl-paste", "--no-newline", "--type", "image/png", check=False)
    if r.returncode != 0 or not r.stdout.startswith(b"\x89PNG"):
        return False
    with open(path, "wb") as f:
        f.write(r.stdout)
    return True


def whole_screen_through_the_portal_reaches_the_wayland_clipboard():
    runtime = tempfile.mkdtemp(prefix="tintmill-wayland-")
    os.chmod(runtime, 0o700)
    socket = "tintmill-e2e"
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
    weston = subprocess.Popen(["weston", "--backend=x11-backend.so", f"--socket={socket}", f"--width={WIDTH}",
                               f"--height={HEIGHT}", "--no-config", "--idle-time=0",
                               f"--log={runtime}/weston.log"], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    shot = os.path.join(runtime, "screenshot.png")
    write_png(shot, WIDTH, HEIGHT)
    portal = FakePortal(shot)
    app = None
    try:
        wait_for(lambda: os.path.exists(os.path.join(runtime, socket)), 15, "weston's socket")
        env.update(WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_ACCESSIBILITY="1", XDG_SESSION_TYPE="wayland")
        env.pop("DISPLAY", None)
        env.pop("TINTMILL_DESKTOP", None)  # auto: Qt on Wayland reads through the portal
        os.environ.update(WAYLAND_DISPLAY=socket, XDG_RUNTIME_DIR=runtime)
        app = WaylandTintmill(env)
        app.press("Assorted", role="page tab")
        app.press("Screen copy")
        wait_for(lambda: app.shown(COPY), 10, "the screen copy")
        app.press("Whole screen")
        wait_for(lambda: portal.calls(), 10, "the portal to be asked")
        app.press("Copy selected area to Clipboard")
        out = os.path.join(runtime, "pasted.png")
        wait_for(lambda: paste(out), 10, "a picture on the Wayland clipboard")
        assert image_size(out) == (WIDTH, HEIGHT), image_size(out)
        for x, y in ((0, 0), (WIDTH - 1, HEIGHT - 1), (517, 333)):
            assert pixel(out, x, y) == shot_at(x, y), (x, y)
        calls = portal.calls()
        assert len(calls) == 1 and not calls[0]["interactive"] and calls[0]["modal"], calls
        assert not os.path.exists(calls[0]["file"])
        print("PASS whole_screen_through_the_portal_reaches_the_wayland_clipboard")
        return 0
    except Exception as e:  # noqa: BLE001
        print(f"FAIL whole_screen_through_the_portal_reaches_the_wayland_clipboard: {e!r}")
        if app is not None and app.proc.poll() is not None:
            print(app.proc.stdout.read().decode(errors="replace"))
        return 1
    finally:
        if app is not None:
            app.stop()
        portal.stop()
        weston.terminate()
        weston.wait()
        shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(whole_screen_through_the_portal_reaches_the_wayland_clipboard())
