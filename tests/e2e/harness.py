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
# What the program keeps between runs (the screen copy's last rectangle) goes to a folder of
# this test's own, shared by the programs it starts, never to the home of whoever runs it.
os.environ.setdefault("XDG_STATE_HOME", tempfile.mkdtemp(prefix="tintmill_e2e_state_"))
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
        time.sleep(0.05)  # the pace of the looks


def clipboard_text():
    r = run("xclip", "-o", "-selection", "clipboard", check=False)
    return r.stdout.decode("utf-8", "replace") if r.returncode == 0 else None


def clipboard_targets():
    r = run("xclip", "-o", "-selection", "clipboard", "-t", "TARGETS", check=False)
    return r.stdout.decode().split() if r.returncode == 0 else []


def clipboard_image(path, mime="image/png"):
    # Only once the clipboard offers the picture: xclip serving a text gives that text for any
    # target asked for.
    if mime not in clipboard_targets():
        return False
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

    def wait_key_focus(self, title, timeout=10):
        """Waits until keys go to the window of this caption: the X input focus is on it. (The
        program sees the focus arrive before any key sent after it, so a key sent then is its.)"""
        def on_it():
            focus = run("xdotool", "getwindowfocus", check=False).stdout.decode().strip()
            return focus.isdigit() and int(focus) == self.window(title)
        wait_for(on_it, timeout, f"the key focus on {title!r}")

    def wait_active(self, title, timeout=10):
        """Waits until the program has made the window of this caption its active one, the one
        its keys go to; gives the window's accessible node."""
        def active():
            app = self._app()
            for win in (app if app is not None else []):
                try:
                    if win is not None and win.name == title and win.getState().contains(pyatspi.STATE_ACTIVE):
                        return win
                except Exception:
                    continue
            return None
        return wait_for(active, timeout, f"{title!r} to be the active window")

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

    # File dialogs ------------------------------------------------------------------------
    def window_ids(self):
        """X ids of this program's mapped windows."""
        out = run("xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid), check=False).stdout.decode()
        return set(int(w) for w in out.split())

    def _file_dialog_part(self, wid, role, name=None):
        """A control straight inside the file dialog shown in X window wid (its own children
        only, not the long lists of files), by role and optionally accessible name."""
        title = run("xdotool", "getwindowname", str(wid), check=False).stdout.decode().rstrip("\n")
        app = self._app()
        for win in (app if app is not None else []):
            try:
                if win is None or win.getRoleName() != "dialog" or win.name != title:
                    continue
                for i in range(win.childCount):
                    node = win.getChildAtIndex(i)
                    if node is not None and node.getRoleName() == role and (name is None or node.name == name):
                        return node
            except Exception:
                continue
        return None

    def wait_file_dialog(self, before=frozenset(), timeout=10):
        """The X window of a file dialog that is not among the windows before. Another new window
        may come and go in between (the last dialog's list of completions), so a window counts
        only once the accessibility tree shows it as a file dialog."""
        return wait_for(lambda: next((w for w in self.window_ids() - set(before)
                                      if self._file_dialog_part(w, "text", "File name:") is not None), None),
                        timeout, "a file dialog")

    def file_dialog_edit(self, wid):
        """The file-name edit of the file dialog in X window wid, or None while it does not yet
        have the key focus (the X focus on the dialog and Qt's focus in the edit): keys sent
        before then go to another window or are lost."""
        if run("xdotool", "getwindowfocus", check=False).stdout.decode().strip() != str(wid):
            return None
        edit = self._file_dialog_part(wid, "text", "File name:")
        try:
            return edit if edit is not None and edit.getState().contains(pyatspi.STATE_FOCUSED) else None
        except Exception:
            return None

    def file_dialog_folder(self, wid):
        """The folder a file dialog shows: the name of its "Look in:" box."""
        box = self._file_dialog_part(wid, "combo box")
        try:
            return box.name if box is not None else None
        except Exception:
            return None

    def answer_file_dialog(self, wid, steps, select_all=False, timeout=10):
        """Answers the file dialog in X window wid as a user does: each step a path typed and
        Return (None: Escape), each once the file-name edit has the focus, Return only once the
        edit holds what was typed; after a step that enters a folder, the next waits for the
        dialog to show that folder. Returns once the dialog has gone."""
        steps = steps if isinstance(steps, list) else [steps]
        for n, step in enumerate(steps):
            edit = wait_for(lambda: self.file_dialog_edit(wid), timeout, "the file dialog's name edit to have the focus")
            if step is None:
                self.key("Escape")
                break
            if select_all:
                self.key("ctrl+a")
            self.type(step)

            def holds():
                t = edit.queryText()
                return t.getText(0, t.characterCount) == step
            wait_for(holds, timeout, f"{step!r} in the file dialog's name edit")
            folder = self.file_dialog_folder(wid)
            self.key("Return")
            if n + 1 < len(steps):
                wait_for(lambda: self.file_dialog_folder(wid) != folder, timeout, f"the file dialog to enter {step!r}")
        wait_for(lambda: wid not in self.window_ids(), timeout, "the dialog to close")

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

    def open_screen(self, tab, button, title):
        """From the main menu to a screen by its tab and button; gives the screen's origin once it
        is shown, the menu hidden and the screen's size settled."""
        self.click_tab(tab)
        self.click(button, window="Tintmill")
        self.wait_window(title)
        self.wait_no_window("Tintmill")
        self.wait_ready(title)
        return self.window_origin(title)

    def text(self, name, window=None):
        node = self.control(name, window=window)
        t = node.queryText()
        return t.getText(0, t.characterCount)

    # Raw input ---------------------------------------------------------------------------
    def move_to(self, x, y):
        # A synced move to where the pointer already is waits for a motion that never comes,
        # and xdotool gives up only after 15 s.
        where = run("xdotool", "getmouselocation", "--shell", check=False).stdout.decode().split()
        vals = dict(line.split("=", 1) for line in where if "=" in line)
        if (vals.get("X"), vals.get("Y")) != (str(x), str(y)):
            run("xdotool", "mousemove", "--sync", str(x), str(y))

    # Qt takes a second press of a button within 400 ms and 5 pixels of the last as a double
    # click, which opens no context menu; these are single clicks.
    DOUBLE_CLICK = (0.4, 5)

    def click_at(self, x, y, button=1):
        self.move_to(x, y)
        last = getattr(self, "_last_press", None)
        if last and last[0] == button and abs(last[1] - x) <= self.DOUBLE_CLICK[1] and abs(last[2] - y) <= self.DOUBLE_CLICK[1]:
            # The toolkit's own double-click time, waited out.
            time.sleep(max(0.0, last[3] + self.DOUBLE_CLICK[0] + 0.05 - time.time()))
        run("xdotool", "click", str(button))
        self._last_press = (button, x, y, time.time())

    def click_client(self, title, x, y, button=1):
        ox, oy = self.window_origin(title)
        self.click_at(ox + x, oy + y, button)

    def drag(self, x1, y1, x2, y2, button=1, steps=8):
        self.move_to(x1, y1)
        run("xdotool", "mousedown", str(button))
        for i in range(1, steps + 1):
            self.move_to(x1 + (x2 - x1) * i // steps, y1 + (y2 - y1) * i // steps)
            # Paced as a hand moves, so that each step reaches the program as a motion of its own.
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
