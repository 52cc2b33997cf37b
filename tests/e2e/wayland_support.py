"""The program as a native Wayland client on weston, with the stand-in portal, for the Wayland
e2e tests.

Weston runs on its X11 backend, inside the test's own X server: Debian 12's headless backend
has no seat, and a compositor without a seat has no pointer and no clipboard at all (wl-copy
and wl-paste answer "Missing a seat"). On the X11 backend the pointer is the X server's: xdotool
moves it over weston's X window, and weston turns that into Wayland pointer events, in its
output's pixels, for its clients. Controls are found and pressed through the accessibility
tree; where the program's windows really are on weston's output only weston knows, and its
debug stream of the scene graph tells."""
import os
import re
import shutil
import subprocess
import tempfile

import harness
from harness import run, wait_for
from portal_support import FakePortal, write_png

HERE = os.path.dirname(os.path.abspath(__file__))

# Where the X pointer goes to leave weston's window: the test's X server is larger than it.
OUTSIDE = (1270, 1015)


class WaylandTintmill(harness.Tintmill):
    """The program under a Wayland compositor: no X windows to find, only the accessibility tree."""

    def __init__(self, env):
        harness.pyatspi.Registry.getDesktop(0)
        self.output = tempfile.TemporaryFile()
        self.proc = subprocess.Popen([harness.BIN], env=env, stdout=self.output, stderr=subprocess.STDOUT)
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

    def open_screen(self, tab, button, title):
        self.press(tab, role="page tab")
        self.press(button)
        wait_for(lambda: self.shown(title), 10, f"the screen {title!r}")

    def client_size(self, title):
        window = next(w for w in self._app() if w is not None and w.name == title)
        e = window.queryComponent().getExtents(harness.pyatspi.WINDOW_COORDS)
        return e.width, e.height

    def printed(self):
        self.output.seek(0)
        return self.output.read().decode(errors="replace")


class Session:
    """Weston on the test's X server, the stand-in portal answering with a PNG of the output's
    size in device pixels, and the program started on weston, reading the desktop through the
    portal as it does by itself on Wayland."""

    def __init__(self, width, height, scale=1):
        self.width, self.height, self.scale = width, height, scale
        self.runtime = tempfile.mkdtemp(prefix="tintmill-wayland-")
        os.chmod(self.runtime, 0o700)
        socket = "tintmill-e2e"
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime)
        self.weston = subprocess.Popen(
            ["weston", "--backend=x11-backend.so", f"--socket={socket}", f"--width={width}", f"--height={height}",
             f"--scale={scale}", "--no-config", "--idle-time=0", "--debug", f"--log={self.runtime}/weston.log"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.app = self.portal = None
        wait_for(lambda: os.path.exists(os.path.join(self.runtime, socket)), 15, "weston's socket")
        self.window = wait_for(self._x_window, 15, "weston's X window")
        # The portal's screenshot is weston's output as it is at each call, with the windows
        # in it, over the test's pattern.
        self.pattern = os.path.join(self.runtime, "pattern.png")
        self.shot = os.path.join(self.runtime, "screenshot.png")
        write_png(self.pattern, width * scale, height * scale)
        shutil.copyfile(self.pattern, self.shot)
        self.portal = FakePortal(self.shot, before=["/usr/bin/python3", os.path.join(HERE, "weston_shot.py"),
                                                    self.runtime, socket, self.window, str(scale), self.pattern,
                                                    self.shot])
        geometry = run("xdotool", "getwindowgeometry", "--shell", self.window).stdout.decode()
        values = dict(line.split("=") for line in geometry.split())
        self.origin = int(values["X"]), int(values["Y"])
        assert (int(values["WIDTH"]), int(values["HEIGHT"])) == (width * scale, height * scale), values
        self.env.update(WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                        QT_ACCESSIBILITY="1", XDG_SESSION_TYPE="wayland",
                        # Without the frame Qt draws itself, weston's place of a window is that
                        # of its client area.
                        QT_WAYLAND_DISABLE_WINDOWDECORATION="1")
        self.env.pop("DISPLAY", None)
        self.env.pop("TINTMILL_DESKTOP", None)  # auto: Qt on Wayland reads through the portal
        os.environ.update(WAYLAND_DISPLAY=socket, XDG_RUNTIME_DIR=self.runtime)
        self.app = WaylandTintmill(self.env)

    def _x_window(self):
        log = os.path.join(self.runtime, "weston.log")
        found = re.search(r"window id (\d+)", open(log).read()) if os.path.exists(log) else None
        return found.group(1) if found else None

    def stop(self):
        if self.app is not None:
            self.app.stop()
        if self.portal is not None:
            self.portal.stop()
        self.weston.terminate()
        self.weston.wait()
        shutil.rmtree(self.runtime, ignore_errors=True)

    # What weston shows -------------------------------------------------------------------
    def scene(self):
        return subprocess.run(["weston-debug", "scene-graph"], env=self.env, capture_output=True,
                              timeout=10).stdout.decode(errors="replace")

    def client_origin(self, title):
        """The output's device pixel at the top-left of a window's client area (the program
        draws no frame around its windows here)."""
        pattern = (r"top-level window '%s'[^\n]*\n\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)\n"
                   r"((?:\t\t[^\n]*\n)*)")
        seen = []

        def settled():
            # Weston may still be placing a window that has just been shown, and fades it in:
            # take its place once two readings in a row agree and it is drawn fully opaque, as the
            # portal's screenshot then shows it.
            found = re.search(pattern % re.escape(title), self.scene())
            seen.append(found.groups() if found else None)
            return (found is not None and len(seen) > 1 and seen[-1] == seen[-2] and "alpha:" not in found.group(5)
                    and found)

        found = wait_for(settled, 10, f"{title!r} settled on weston")
        left, top, right, bottom = (int(v) for v in found.groups()[:4])
        assert (right - left, bottom - top) == self.app.client_size(title), (found.groups()[:4], title)
        return left * self.scale, top * self.scale

    def shot_at(self, x, y):
        """The colour of a device pixel in the portal's last screenshot."""
        return harness.pixel(self.shot, x, y)

    def shown_at(self, x, y):
        """The colour weston's output shows at a device pixel."""
        out = os.path.join(self.runtime, "output.png")
        run("import", "-window", self.window, out)
        return harness.pixel(out, x, y)

    def shown_part(self, x, y, width, height):
        """The raw RGB bytes weston's output shows in a rectangle of device pixels."""
        out = os.path.join(self.runtime, "output.png")
        run("import", "-window", self.window, out)
        return run("convert", out, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-depth", "8", "rgb:-").stdout

    def still(self):
        """Whether weston has no window fading in or out: one that has gone (the last frozen
        picture) fades over the whole output for a while, and the portal's screenshot would show
        everything through it."""
        return "alpha:" not in self.scene()

    def frozen_shown(self):
        return "top-level window 'Desktop'" in self.scene()

    # The pointer, in the output's device pixels --------------------------------------------
    def move(self, x, y):
        run("xdotool", "mousemove", "--sync", str(self.origin[0] + x), str(self.origin[1] + y))

    def enter(self, x, y):
        """Brings the pointer into weston's window from outside, so that weston takes its place
        from the X server afresh, then to (x, y)."""
        run("xdotool", "mousemove", "--sync", *map(str, OUTSIDE))
        self.move(x, y)

    def drag(self, start, path, before_release=None):
        """A drag with the left button from start along path, over the frozen picture;
        before_release runs with the button still down."""
        wait_for(self.still, 10, "weston's fading to end")
        self.enter(*start)
        run("xdotool", "mousedown", "1")
        try:
            try:
                wait_for(self.frozen_shown, 10, "the frozen picture on weston")
            except AssertionError as e:
                raise AssertionError(f"{e}; weston's scene:\n{self.scene()}\nthe program said:\n"
                                     f"{self.app.printed()}\nportal calls: {self.portal.calls()!r}") from None
            for x, y in path:
                self.move(x, y)
            if before_release:
                before_release()
        finally:
            run("xdotool", "mouseup", "1")
        wait_for(lambda: not self.frozen_shown(), 5, "the frozen picture to go")


def paste(path):
    r = run("wl-paste", "--no-newline", "--type", "image/png", check=False)
    if r.returncode != 0 or not r.stdout.startswith(b"\x89PNG"):
        return False
    with open(path, "wb") as f:
        f.write(r.stdout)
    return True


def main(session_args, tests):
    """Runs the tests one after another in one session, printing the closing line ctest reads."""
    session = None
    passed = failed = 0
    try:
        session = Session(*session_args)
        for t in tests:
            try:
                t(session)
                passed += 1
                print(f"PASS {t.__name__}")
            except Exception as e:  # noqa: BLE001
                failed += 1
                print(f"FAIL {t.__name__}: {e!r}")
                try:
                    harness.screenshot(f"/tmp/e2e-fail-{t.__name__}.png")
                except Exception:  # noqa: BLE001
                    pass
    except Exception as e:  # noqa: BLE001
        failed += 1
        print(f"FAIL the Wayland session: {e!r}")
    finally:
        if session is not None:
            if failed and session.app is not None:
                print(session.app.printed()[-4000:])
            try:
                session.stop()
            except AssertionError as e:
                failed += 1
                print(f"FAIL {e}")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0
