"""The X11 source under a Wayland compositor that came up after the start (auto had no
compositor to see then): Xwayland reads black wherever it shows none of its own windows, so an
X11 read that comes back all black, while a compositor is present, is read through the portal
instead, here the stand-in one. The test's X server stands in for Xwayland, its desktop painted
black, and a socket named wayland-0 in the runtime folder for the compositor. Asked for by name,
X11 stays X11."""
import contextlib
import os
import socket
import subprocess
import tempfile

from desktop_picture import screen_size
from harness import Tintmill, main, wait_for
from portal_support import FakePortal, shot_at, write_png

PICKER = "Screen colour picker"
SHOT = tempfile.mktemp(suffix=".png")
write_png(SHOT, *screen_size())
PORTAL = FakePortal(SHOT)


def hexof(rgb):
    return "%02X%02X%02X" % rgb


def paint_black():
    w, h = screen_size()
    fd, path = tempfile.mkstemp(suffix=".ppm")
    with os.fdopen(fd, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (w, h) + bytes(3 * w * h))
    try:
        subprocess.run(["display", "-window", "root", path], capture_output=True, timeout=60)
    finally:
        os.unlink(path)


def pick_on_black(app):
    paint_black()
    PORTAL.forget()
    app.click_tab("Colours")
    app.click("Screen picker")
    app.wait_window(PICKER)
    app.wait_ready(PICKER)
    ox, oy = app.window_origin(PICKER)
    app.drag(ox + 30, oy + 30, 1000, 900)


@contextlib.contextmanager
def compositor():
    path = os.path.join(os.environ["XDG_RUNTIME_DIR"], "wayland-0")
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path)
    try:
        yield
    finally:
        server.close()
        os.unlink(path)


def an_all_black_read_under_a_compositor_turns_to_the_portal(app):
    with compositor():
        pick_on_black(app)
        wait_for(lambda: app.text("ed6Hexval", window=PICKER) == hexof(shot_at(1000, 900)), 10,
                 f"the portal's colour, not {app.text('ed6Hexval', window=PICKER)}")
        assert [c["interactive"] for c in PORTAL.calls()] == [False], PORTAL.calls()


def x11_asked_for_reads_the_black(app):
    app.stop()
    forced = Tintmill({"TINTMILL_DESKTOP": "x11"})
    try:
        with compositor():
            pick_on_black(forced)
            wait_for(lambda: forced.text("ed6Hexval", window=PICKER) == "000000", 10, "black")
            assert PORTAL.calls() == []
    finally:
        forced.stop()


if __name__ == "__main__":
    try:
        main([an_all_black_read_under_a_compositor_turns_to_the_portal, x11_asked_for_reads_the_black])
    finally:
        PORTAL.stop()
        os.unlink(SHOT)
