"""The program on headless sway, reading the desktop through the real desktop portal
(xdg-desktop-portal with xdg-desktop-portal-wlr, PipeWire and WirePlumber beside them), and the
compositor's own screenshot (grim) to hold what it read against.

sway will not run as root. Run as root (as CI runs the suite), the test runs itself again as the
unprivileged user nobody, with a private HOME and XDG_RUNTIME_DIR, from copies of the program
and of these scripts in a folder of its own (the checkout may lie where nobody cannot read): a
session bus lets in only its own user, so the session, the program and the test that reads the
program's accessibility tree are all one user's. The background is the test's pattern (swaybg tiles it); the seat gets a
keyboard and a pointer from virtual_input.py, which the test drives. Controls are found and
pressed through the accessibility tree, windows placed by sway's own tree."""
import fcntl
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
# xdg-desktop-portal-wlr writes every screenshot to this one path.
PORTAL_FILE = "/tmp/out.png"
# The program's notice while the desktop keeps a screenshot waiting.
NOTICE = "Screenshot"
# Blocks of the background pattern, in its pixels: a pick a pixel off at a block's edge reads
# the next block's colour.
BLOCK = 8


def block_colour(x, y):
    bx, by = x // BLOCK, y // BLOCK
    return ((bx * 73 + by * 151 + 29) & 0xFF, (bx * 37 + by * 89 + 101) & 0xFF, (bx * 199 + by * 23 + 7) & 0xFF)


def wait_for(predicate, timeout, what):
    end = time.time() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.time() > end:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


def run_as_nobody():
    """Runs this test once more as nobody, from copies of its scripts and of the program's
    executables; gives its exit status."""
    base = tempfile.mkdtemp(prefix="tintmill-sway-user-")
    try:
        os.chmod(base, 0o755)
        scripts = os.path.join(base, "e2e")
        shutil.copytree(HERE, scripts, ignore=lambda folder, names: [n for n in names if not n.endswith(".py")])
        programs = os.path.join(base, "bin")
        os.mkdir(programs)
        built = os.path.dirname(os.path.abspath(os.environ["TINTMILL_BIN"]))
        for name in ("tintmill", "tintmill-desktop", "tintmill-cli", "tintmill-pick"):
            if os.path.exists(os.path.join(built, name)):
                shutil.copy2(os.path.join(built, name), programs)
        for folder, dirs, files in os.walk(base):
            for name in dirs + files:
                shutil.chown(os.path.join(folder, name), "nobody", "nogroup")
        shutil.chown(base, "nobody", "nogroup")
        env = dict(os.environ, TINTMILL_BIN=os.path.join(programs, os.path.basename(os.environ["TINTMILL_BIN"])),
                   PYTHONPATH=scripts, HOME=base)
        # A sanitized build's leak suppressions, which the program must be able to read.
        options = env.get("LSAN_OPTIONS", "").split(":")
        for i, option in enumerate(options):
            if option.startswith("suppressions="):
                copy = os.path.join(base, "lsan.supp")
                shutil.copyfile(option.split("=", 1)[1], copy)
                shutil.chown(copy, "nobody", "nogroup")
                options[i] = "suppressions=" + copy
        if "LSAN_OPTIONS" in env:
            env["LSAN_OPTIONS"] = ":".join(options)
        # The caller's runtime and state folders are not nobody's: its own come under its HOME.
        env.pop("XDG_RUNTIME_DIR", None)
        env.pop("XDG_STATE_HOME", None)
        command = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--", sys.executable,
                   os.path.join(scripts, os.path.basename(sys.argv[0]))] + sys.argv[1:]
        return subprocess.run(command, env=env, cwd=base).returncode
    finally:
        shutil.rmtree(base, ignore_errors=True)
        if os.path.lexists(PORTAL_FILE):
            os.unlink(PORTAL_FILE)


def rgb(path):
    """An image file's size and raw RGB bytes, read with ImageMagick."""
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True, capture_output=True).stdout.split()
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    return (int(size[0]), int(size[1])), raw


def children(pid):
    """The processes whose parent is pid, and theirs."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        if parent == pid:
            found += [int(entry)] + children(int(entry))
    return found


class Picture:
    def __init__(self, path):
        (self.width, self.height), self.raw = rgb(path)

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.raw[i:i + 3])

    def row(self, y, left=0, right=None):
        right = self.width if right is None else right
        return self.raw[3 * (y * self.width + left):3 * (y * self.width + right)]


class Session:
    """sway with its portal; then the program, started with the environment the caller adds."""

    def __init__(self, width, height, scale):
        self.width, self.height, self.scale = width, height, scale
        self.procs = []
        self.input = self.app = None

    def start_all(self, app_env=None):
        width, height, scale = self.width, self.height, self.scale
        self.base = tempfile.mkdtemp(prefix="tintmill-sway-")
        os.chmod(self.base, 0o755)
        self.home = os.path.join(self.base, "home")
        self.runtime = os.path.join(self.base, "run")
        os.mkdir(self.home)
        os.mkdir(self.runtime, 0o700)
        from portal_support import write_png
        self.pattern = os.path.join(self.home, "pattern.png")
        write_png(self.pattern, 256, 256, block_colour)
        config = os.path.join(self.home, "config")
        device = f"{round(width * scale)}x{round(height * scale)}"
        with open(config, "w") as f:
            f.write(f"output HEADLESS-1 resolution {device} position 0 0 scale {scale} bg {self.pattern} tile\n"
                    "default_border none\ndefault_floating_border none\nfocus_follows_mouse no\n"
                    "for_window [title=\".*\"] floating enable\n"
                    f"exec_always echo $DISPLAY > {self.home}/xdisplay\n")
        if os.path.lexists(PORTAL_FILE):
            os.unlink(PORTAL_FILE)
        self.session_env = {"PATH": "/usr/bin:/bin", "HOME": self.home, "XDG_RUNTIME_DIR": self.runtime,
                            "XDG_CURRENT_DESKTOP": "sway", "LANG": "C.UTF-8"}
        self.start(["sway", "-c", config] + (["-d"] if os.environ.get("TINTMILL_SWAY_DEBUG") else []), WLR_BACKENDS="headless", WLR_RENDERER="pixman",
                   WLR_LIBINPUT_NO_DEVICES="1")
        socket = wait_for(self._wayland_socket, 15, "sway's Wayland socket")
        self.wayland = os.path.join(self.runtime, socket)
        self.swaysock = wait_for(self._ipc_socket, 15, "sway's IPC socket")
        self.bus_path = os.path.join(self.runtime, "bus")
        self.bus = "unix:path=" + self.bus_path
        # What the bus starts on demand (the GTK portal's permission questions) shows on sway.
        self.session_env.update(DBUS_SESSION_BUS_ADDRESS=self.bus, WAYLAND_DISPLAY=socket)
        self.start(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + self.bus])
        wait_for(lambda: os.path.exists(self.bus_path), 10, "the session bus")
        self.start(["pipewire"])
        # xdg-desktop-portal-wlr gives up at its start without PipeWire to connect to.
        wait_for(lambda: os.path.exists(os.path.join(self.runtime, "pipewire-0")), 10, "PipeWire's socket")
        self.start(["wireplumber"])
        # The portal itself the bus starts at the first call, as on a desktop.
        self.start(["/usr/libexec/xdg-desktop-portal-wlr"])
        self.portal_wlr = self.procs[-1]
        # This test's own tools reach the session by its paths.
        self.env = dict(os.environ, WAYLAND_DISPLAY=self.wayland, SWAYSOCK=self.swaysock,
                        DBUS_SESSION_BUS_ADDRESS=self.bus, XDG_RUNTIME_DIR=self.runtime)
        self.env.pop("DISPLAY", None)
        wait_for(self._portal_ready, 20, "the desktop portal's Screenshot")
        self.input = subprocess.Popen([sys.executable, os.path.join(HERE, "virtual_input.py"), str(width), str(height)],
                                      env=self.env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        if self.input.stdout.readline().strip() != "ready":
            raise AssertionError("the seat got no keyboard and pointer")
        os.environ.update(DBUS_SESSION_BUS_ADDRESS=self.bus, TINTMILL_E2E_BUS="1", WAYLAND_DISPLAY=self.wayland,
                          XDG_RUNTIME_DIR=self.runtime)
        from wayland_support import WaylandTintmill
        env = dict(self.env, QT_QPA_PLATFORM="wayland", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                   QT_WAYLAND_DISABLE_WINDOWDECORATION="1")
        # Nothing but the compositor tells the program where to read the desktop from.
        for name in ("XDG_SESSION_TYPE", "TINTMILL_DESKTOP"):
            env.pop(name, None)
        env.update((app_env(self) if callable(app_env) else app_env) or {})
        self.app = WaylandTintmill({k: v for k, v in env.items() if v is not None})

    def start(self, command, **extra):
        log = open(os.path.join(self.base, os.path.basename(command[0]) + ".log"), "w")
        self.procs.append(subprocess.Popen(["env", "-i"] +
                                           [f"{k}={v}" for k, v in dict(self.session_env, **extra).items()] + command,
                                           stdout=log, stderr=subprocess.STDOUT))

    def _wayland_socket(self):
        names = [n for n in os.listdir(self.runtime) if n.startswith("wayland-") and not n.endswith(".lock")]
        return names[0] if names else None

    def _ipc_socket(self):
        names = [n for n in os.listdir(self.runtime) if n.startswith("sway-ipc.")]
        return os.path.join(self.runtime, names[0]) if names else None

    def _portal_ready(self):
        r = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.portal.Desktop",
                            "/org/freedesktop/portal/desktop", "org.freedesktop.DBus.Properties.Get",
                            "string:org.freedesktop.portal.Screenshot", "string:version"],
                           env=self.env, capture_output=True)
        return r.returncode == 0

    def log(self, name):
        path = os.path.join(self.base, name + ".log")
        return open(path, errors="replace").read() if os.path.exists(path) else ""

    def stop(self):
        if self.app is not None:
            self.app.stop()
        if self.input is not None:
            self.input.stdin.close()
            self.input.wait()
        # What the session's bus started on demand (the accessibility bus, the permission store,
        # the GTK portal) goes with it.
        started = [p for proc in self.procs for p in children(proc.pid)]
        for proc in reversed(self.procs):
            proc.terminate()
        for pid in started:
            try:
                os.kill(pid, 15)
            except ProcessLookupError:
                pass
        for proc in reversed(self.procs):
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
        if os.path.lexists(PORTAL_FILE):
            os.unlink(PORTAL_FILE)
        shutil.rmtree(self.base, ignore_errors=True)

    # What sway shows ---------------------------------------------------------------------
    def tree(self):
        out = subprocess.run(["swaymsg", "-r", "-t", "get_tree"], env=self.env, capture_output=True, check=True,
                             timeout=10).stdout
        return json.loads(out)

    def windows(self):
        found = []

        def walk(node):
            if node.get("pid") and node.get("name") is not None:
                found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)
        walk(self.tree())
        return found

    def rect(self, title):
        """A window's place on the layout, in its logical pixels: left, top, width, height."""
        for w in self.windows():
            if w["name"] == title and w.get("visible", True):
                r = w["rect"]
                return r["x"], r["y"], r["width"], r["height"]
        return None

    def xdisplay(self):
        """The X display of sway's Xwayland."""
        path = os.path.join(self.home, "xdisplay")
        return wait_for(lambda: os.path.exists(path) and open(path).read().strip(), 10, "Xwayland's display")

    def frozen_shown(self):
        return self.rect("Desktop") is not None

    def grim(self, path):
        """grim's screenshot of the output. sway draws the pointer into the output itself, so it is
        put in the bottom-right corner first, its picture beyond the output's edge."""
        self.park()
        subprocess.run(["grim", path], env=self.env, check=True, capture_output=True, timeout=30)
        return Picture(path)

    # The pointer -------------------------------------------------------------------------
    def send(self, line):
        self.input.stdin.write(line + "\n")
        self.input.stdin.flush()
        if self.input.stdout.readline().strip() != "ok":
            raise AssertionError(f"the virtual pointer did not take {line!r}")

    # Where in a device pixel the pointer is put, from its top-left.
    inset = 0.5

    def move(self, x, y):
        """Into the device pixel (x, y)."""
        self.send(f"move {(x + self.inset) / self.scale:.4f} {(y + self.inset) / self.scale:.4f}")

    def park(self):
        """The pointer to the output's bottom-right pixel, where sway draws it beyond the edge."""
        self.send(f"move {self.width - 0.5} {self.height - 0.5}")

    def move_logical(self, x, y):
        self.send(f"move {x} {y}")

    def drag(self, start, path):
        """A drag with the left button from start (the layout's logical pixels) along path (device
        pixels), over the frozen picture."""
        self.move_logical(*start)
        self.send("down")
        try:
            shown = wait_for(lambda: "frozen" if self.frozen_shown() else self.rect(NOTICE) and "notice", 30,
                             "the frozen picture on sway")
            if shown == "notice":
                # A loaded machine's portal can keep the press waiting: that press makes no drag,
                # and the next one drags over its picture, as a user would press again.
                self.next_press()
            for x, y in path:
                self.move(x, y)
                time.sleep(0.03)
        finally:
            self.send("up")
        wait_for(lambda: not self.frozen_shown(), 15, "the frozen picture to go")

    def next_press(self):
        """After a press the program waited on the desktop for: no drag, however long the button is
        held; the release and a new press drag over the picture it was given."""
        wait_for(lambda: not self.rect(NOTICE), 30, "the waiting notice to go")
        time.sleep(0.5)
        assert not self.frozen_shown(), "the press that waited became a drag"
        self.send("up")
        self.send("down")
        wait_for(self.frozen_shown, 5, "the frozen picture at the next press")


def hold_portal_file():
    """xdg-desktop-portal-wlr's one file is the machine's, not the build's: a sway run of another
    checkout's suite writes and deletes it too. The run waits for any other to end first."""
    fd = os.open(PORTAL_FILE + ".tintmill-lock", os.O_RDONLY | os.O_CREAT, 0o644)
    fcntl.flock(fd, fcntl.LOCK_EX)
    # A suite that does not take the lock: its portal is waited out for a while.
    end = time.time() + 120
    while time.time() < end and other_portal_running():
        time.sleep(0.5)
    return fd


def other_portal_running():
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                if f.read().split(b"\0")[0].endswith(b"xdg-desktop-portal-wlr"):
                    return True
        except OSError:
            continue
    return False


def main(session_args, tests, app_env=None, inset=Session.inset):
    """Runs the tests one after another in one session, printing the closing line ctest reads."""
    if os.geteuid() == 0:
        hold = hold_portal_file()
        try:
            return run_as_nobody()
        finally:
            os.close(hold)
    session = None
    passed = failed = 0
    try:
        session = Session(*session_args)
        session.inset = inset
        session.start_all(app_env)
        for t in tests:
            try:
                t(session)
                passed += 1
                print(f"PASS {t.__name__}", flush=True)
            except Exception as e:  # noqa: BLE001
                failed += 1
                print(f"FAIL {t.__name__}: {e!r}", flush=True)
    except Exception as e:  # noqa: BLE001
        failed += 1
        print(f"FAIL the sway session: {e!r}")
    finally:
        if session is not None:
            if failed:
                if session.app is not None:
                    print(session.app.printed()[-4000:])
                for name in ("sway", "dbus-daemon", "xdg-desktop-portal-wlr", "xdg-desktop-portal"):
                    print(f"--- {name}:\n{session.log(name)[-2000:]}")
            try:
                session.stop()
            except AssertionError as e:
                failed += 1
                print(f"FAIL {e}")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0
