"""Drives the real tintmill binary under the X server of `make test`, as a user would.

Windows are found with xdotool, controls through the accessibility tree (AT-SPI, as a screen
reader finds them, on a private D-Bus session), clicks and keys go through xdotool, and the
clipboard is read with xclip.
"""
import os
import subprocess
import sys
import tempfile
import time

# A private session bus for the accessibility tree: re-run this test inside one.
if not os.environ.get("TINTMILL_E2E_BUS"):
    env = dict(os.environ, TINTMILL_E2E_BUS="1")
    os.execvpe("dbus-run-session", ["dbus-run-session", "--", sys.executable] + sys.argv, env)

import pyatspi  # noqa: E402
from Xlib import X, display as xdisplay, protocol  # noqa: E402

BIN = os.environ.get("TINTMILL_BIN", "build/app/tintmill")
SOURCE_DIR = os.environ.get("TINTMILL_SOURCE_DIR", os.getcwd())
# The public suites beside the repository, unless TINTMILL_CORPUS_DIR names another folder.
CORPUS_DIR = os.environ.get("TINTMILL_CORPUS_DIR") or os.path.join(SOURCE_DIR, "..", "shared", "corpus")


def run(*args, check=True, input=None):
    return subprocess.run(args, check=check, capture_output=True, input=input)


def wait_for(predicate, timeout=10.0, what="condition"):
    end = time.time() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.time() > end:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


def clipboard_text():
    r = run("xclip", "-o", "-selection", "clipboard", check=False)
    return r.stdout.decode("utf-8", "replace") if r.returncode == 0 else None


def clipboard_targets():
    r = run("xclip", "-o", "-selection", "clipboard", "-t", "TARGETS", check=False)
    return r.stdout.decode().split() if r.returncode == 0 else []


def clipboard_image(path, mime="image/png"):
    r = run("xclip", "-o", "-selection", "clipboard", "-t", mime, check=False)
    if r.returncode != 0 or not r.stdout:
        return False
    with open(path, "wb") as f:
        f.write(r.stdout)
    return True


def set_clipboard_text(text):
    # xclip stays in the background to serve the selection until someone else takes it.
    p = subprocess.Popen(["xclip", "-selection", "clipboard", "-i"], stdin=subprocess.PIPE,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    p.communicate(text.encode())


def screenshot(path):
    run("import", "-window", "root", path)


def pixel(path, x, y):
    """The (r, g, b) of one pixel of an image file, read with ImageMagick."""
    out = run("convert", path, "-format", f"%[fx:int(255*p{{{x},{y}}}.r)],%[fx:int(255*p{{{x},{y}}}.g)],"
              f"%[fx:int(255*p{{{x},{y}}}.b)]", "info:").stdout.decode()
    return tuple(int(v) for v in out.split(","))


def image_size(path):
    out = run("identify", "-format", "%w %h", path).stdout.decode()
    w, h = out.split()
    return int(w), int(h)


class Tintmill:
    def __init__(self, extra_env=None, cwd=None):
        # Touch the registry first so the accessibility bus is up before the program starts.
        pyatspi.Registry.getDesktop(0)
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        env.update(extra_env or {})
        # The program's output goes to a file, not a pipe nobody reads (a full pipe would stall
        # it); a sanitized build's reports are read back from there when the program ends.
        self.output = tempfile.TemporaryFile()
        self.proc = subprocess.Popen([BIN], env=env, cwd=cwd, stdout=self.output, stderr=subprocess.STDOUT)
        self.x = xdisplay.Display()
        wait_for(lambda: self.window("Tintmill"), 15, "the main menu")
        wait_for(lambda: self._app(), 15, "the program in the accessibility tree")

    # Windows -----------------------------------------------------------------------------
    def windows(self):
        """Titles of this program's mapped windows."""
        r = run("xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid), check=False)
        titles = []
        for wid in r.stdout.decode().split():
            n = run("xdotool", "getwindowname", wid, check=False).stdout.decode().rstrip("\n")
            titles.append(n)
        return titles

    def window(self, title):
        """A shown window of this caption; for three seconds after a save a screen's caption
        carries " — wrote NAME", and it is found by its own caption all the same."""
        r = run("xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid), check=False)
        for wid in r.stdout.decode().split():
            name = run("xdotool", "getwindowname", wid, check=False).stdout.decode().rstrip("\n")
            if name == title or name.startswith(title + " — wrote "):
                return int(wid)
        return None

    def wait_window(self, title, timeout=10):
        return wait_for(lambda: self.window(title), timeout, f"window {title!r}")

    def wait_ready(self, title, timeout=10):
        """Waits until a window is mapped, holds its place for two looks in a row, and its program
        answers for it through the accessibility tree. The program's own thread answers those
        questions, so by then it has handled the show that mapped the window."""
        wid = self.wait_window(title, timeout)
        last = [None]

        def settled():
            geometry = run("xdotool", "getwindowgeometry", str(wid), check=False).stdout
            still = geometry == last[0]
            last[0] = geometry
            return still and bool(self.controls(window=title))

        wait_for(settled, timeout, f"window {title!r} to settle")
        return wid

    def wait_no_window(self, title, timeout=10):
        wait_for(lambda: self.window(title) is None, timeout, f"window {title!r} to go")

    def window_origin(self, title):
        """Desktop position of a window's client area."""
        wid = self.wait_window(title)
        out = run("xdotool", "getwindowgeometry", "--shell", str(wid)).stdout.decode()
        vals = dict(line.split("=") for line in out.split())
        return int(vals["X"]), int(vals["Y"])

    def close_window(self, title):
        """Asks a window to close, as its close box does (WM_DELETE_WINDOW)."""
        wid = self.wait_window(title)
        win = self.x.create_resource_object("window", wid)
        proto = self.x.intern_atom("WM_PROTOCOLS")
        delete = self.x.intern_atom("WM_DELETE_WINDOW")
        ev = protocol.event.ClientMessage(window=win, client_type=proto, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        win.send_event(ev, event_mask=X.NoEventMask)
        self.x.flush()

    # Controls through the accessibility tree -----------------------------------------------
    def _app(self):
        desk = pyatspi.Registry.getDesktop(0)
        for app in desk:
            try:
                if app is not None and app.get_process_id() == self.proc.pid:
                    return app
            except Exception:
                continue
        return None

    def _walk(self, node):
        yield node
        for i in range(node.childCount):
            c = node.getChildAtIndex(i)
            if c is not None:
                yield from self._walk(c)

    def controls(self, name=None, role=None, window=None):
        """Showing controls, optionally by accessible name, role name and window title."""
        app = self._app()
        if app is None:
            return []
        found = []
        for win in app:
            if win is None or (window is not None and win.name != window):
                continue
            for node in self._walk(win):
                try:
                    if name is not None and node.name != name:
                        continue
                    if role is not None and node.getRoleName() != role:
                        continue
                    if not node.getState().contains(pyatspi.STATE_SHOWING):
                        continue
                    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                    if e.width <= 0 or e.height <= 0:
                        continue
                    found.append(node)
                except Exception:
                    continue
        return found

    def control(self, name, role=None, window=None, timeout=10):
        return wait_for(lambda: (self.controls(name, role, window) or [None])[0], timeout,
                        f"control {name!r}")

    def centre(self, node):
        e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return e.x + e.width // 2, e.y + e.height // 2

    def click(self, name, role=None, window=None, button=1):
        x, y = self.centre(self.control(name, role, window))
        self.click_at(x, y, button)

    def click_tab(self, caption):
        self.click(caption, role="page tab")

    def text(self, name, window=None):
        node = self.control(name, window=window)
        t = node.queryText()
        return t.getText(0, t.characterCount)

    # Raw input ---------------------------------------------------------------------------
    def click_at(self, x, y, button=1):
        run("xdotool", "mousemove", "--sync", str(x), str(y))
        run("xdotool", "click", str(button))

    def click_client(self, title, x, y, button=1):
        ox, oy = self.window_origin(title)
        self.click_at(ox + x, oy + y, button)

    def drag(self, x1, y1, x2, y2, button=1, steps=8):
        run("xdotool", "mousemove", "--sync", str(x1), str(y1))
        run("xdotool", "mousedown", str(button))
        for i in range(1, steps + 1):
            run("xdotool", "mousemove", "--sync", str(x1 + (x2 - x1) * i // steps), str(y1 + (y2 - y1) * i // steps))
            time.sleep(0.02)
        run("xdotool", "mouseup", str(button))

    def key(self, *keys):
        run("xdotool", "key", "--clearmodifiers", *keys)

    def type(self, text):
        run("xdotool", "type", "--delay", "20", text)

    # Ending ------------------------------------------------------------------------------
    def wait_exit(self, timeout=10):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program did not end")

    def sanitizer_report(self):
        """The first AddressSanitizer, LeakSanitizer or UBSan report the program printed, or None."""
        output = getattr(self, "output", None)
        if output is None:
            return None
        output.seek(0)
        text = output.read().decode("utf-8", "replace")
        for marker in ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"):
            at = text.find(marker)
            if at >= 0:
                return text[text.rfind("\n", 0, at) + 1:][:6000]
        return None

    def stop(self):
        """Ends the program; a sanitizer's report in its output fails the test."""
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        report = self.sanitizer_report()
        if report:
            raise AssertionError("sanitizer report from the program:\n" + report)


def main(tests):
    """Runs each test function with a fresh program and prints a closing line ctest reads."""
    passed = failed = 0
    for t in tests:
        app = None
        error = None
        try:
            app = Tintmill()
            t(app)
        except Exception as e:  # noqa: BLE001
            error = e
            try:
                screenshot(f"/tmp/e2e-fail-{t.__name__}.png")
            except Exception:
                pass
        if app:
            try:
                app.stop()
            except AssertionError as e:
                error = e  # a sanitizer's report says more than the check it broke
        if error is None:
            passed += 1
            print(f"PASS {t.__name__}")
        else:
            failed += 1
            print(f"FAIL {t.__name__}: {error!r}" if not str(error).startswith("sanitizer")
                  else f"FAIL {t.__name__}: {error}")
    print(f"{passed} passed, {failed} failed")
    sys.exit(1 if failed else 0)
