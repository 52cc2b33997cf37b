"""The program as a native Wayland client on headless sway, reading the desktop through the real
desktop portal (xdg-desktop-portal-wlr): "Whole screen", corner drags and picks at the edges of
the background's blocks, each held against grim's screenshot of the same output. Here at an
output scale of 1; the other scales run the same tests."""
import os
import signal
import subprocess
import sys
import time

from sway_support import NOTICE, Picture, main, wait_for

WIDTH, HEIGHT = 800, 600
PICKER = "Screen colour picker"
COPY = "Copy Screen"
GRAB_WARNING = "grabbing the mouse"
# Where on the output, in its logical pixels, the corners and the picks go: above and to the left
# of the windows sway centres on it. (The Xwayland run puts them below and to the right: Xwayland
# rounds a place left of or above the window the pointer is held by toward the window.)
ORIGIN = [0, 0]


def hexof(rgb):
    return "%02X%02X%02X" % rgb


def device(s, v):
    return round(v * s.scale)


def copy_and_paste(s, name, size):
    """Copies the selected area and reads it back from the Wayland clipboard once a picture of
    that size is there. The button is pressed through the accessibility tree, which is no input
    event, and a client sets the clipboard with the serial of its last one: a key (Shift) first
    gives it one, as the click on the button would."""
    out = os.path.join(s.base, name)
    pressed = [0.0]

    def pasted():
        if time.time() - pressed[0] > 2:
            s.send("key 42")
            s.app.press("Copy selected area to Clipboard")
            pressed[0] = time.time()
        r = subprocess.run(["wl-paste", "--no-newline", "--type", "image/png"], env=s.env, capture_output=True)
        if r.returncode != 0 or not r.stdout.startswith(b"\x89PNG"):
            return False
        with open(out, "wb") as f:
            f.write(r.stdout)
        return Picture(out).width == size[0] and Picture(out).height == size[1]

    wait_for(pasted, 15, f"a {size} picture on the Wayland clipboard")
    return Picture(out)


def program_rects(s):
    """The program's windows on the output, in device pixels, with a pixel's margin for a
    fractional scale's rounding."""
    rects = []
    for w in s.windows():
        r = w["rect"]
        rects.append((int(r["x"] * s.scale) - 1, int(r["y"] * s.scale) - 1,
                      int((r["x"] + r["width"]) * s.scale) + 2, int((r["y"] + r["height"]) * s.scale) + 2))
    return rects


def whole_screen_equals_the_compositors_screenshot(s):
    s.app.open_screen("Assorted", "Screen copy", COPY)
    # sway draws the pointer into the output, and so into every screenshot.
    s.park()
    s.app.press("Whole screen")
    size = (device(s, WIDTH), device(s, HEIGHT))
    copy = copy_and_paste(s, "whole.png", size)
    shot = s.grim(os.path.join(s.base, "grim.png"))
    assert (shot.width, shot.height) == size
    assert not os.path.exists("/tmp/out.png"), "the portal's file was deleted"
    # Everything but the program's own windows, whose views change once the copy is made.
    windows = program_rects(s)
    differ = 0
    for y in range(size[1]):
        spans = [(0, size[0])]
        for left, top, right, bottom in windows:
            if top <= y < bottom:
                spans = [p for a, b in spans for p in ((a, min(b, left)), (max(a, right), b)) if p[0] < p[1]]
        differ += sum(copy.row(y, a, b) != shot.row(y, a, b) for a, b in spans)
    assert differ == 0, f"{differ} rows differ from grim's screenshot"
    s.app.press("Main menu")


def corner_drags_copy_what_the_compositor_shows(s):
    s.app.open_screen("Assorted", "Screen copy", COPY)
    x, y, _, _ = wait_for(lambda: s.rect(COPY), 10, "the screen copy on sway")
    # Odd device pixels, clear of the windows sway centres on the output.
    first = (device(s, ORIGIN[0] + 13) + 1, device(s, ORIGIN[1] + 21) + 1)
    second = (first[0] + 101, first[1] + 57)
    s.drag((x + 175, y + 20), [(device(s, 300), device(s, 300)), second])
    s.drag((x + 175, y + 65), [(device(s, 300), device(s, 300)), first])
    copy_matches_grim(s, first, second)
    assert GRAB_WARNING not in s.app.printed(), s.app.printed()
    s.app.press("Main menu")


def a_press_the_desktop_kept_waiting_leaves_the_next_press_to_drag(s):
    """The portal held up (stopped) past the program's notice: the press that waited makes no
    drag, though its button stays down; the next press drags over that picture at once, without
    asking the desktop again, so even with the portal stopped once more."""
    s.app.open_screen("Assorted", "Screen copy", COPY)
    x, y, _, _ = wait_for(lambda: s.rect(COPY), 10, "the screen copy on sway")
    first = (device(s, ORIGIN[0] + 17) + 1, device(s, ORIGIN[1] + 9) + 1)
    second = (first[0] + 63, first[1] + 35)
    s.drag((x + 175, y + 20), [(device(s, 300), device(s, 300)), second])
    s.move_logical(x + 175, y + 65)
    s.portal_wlr.send_signal(signal.SIGSTOP)
    try:
        s.send("down")
        wait_for(lambda: s.rect(NOTICE), 10, "the waiting notice")
    finally:
        s.portal_wlr.send_signal(signal.SIGCONT)
    try:
        s.next_press()
        s.portal_wlr.send_signal(signal.SIGSTOP)
        for px, py in [(device(s, 300), device(s, 300)), first]:
            s.move(px, py)
            time.sleep(0.03)
    finally:
        s.send("up")
        s.portal_wlr.send_signal(signal.SIGCONT)
    wait_for(lambda: not s.frozen_shown(), 15, "the frozen picture to go")
    copy_matches_grim(s, first, second)
    s.app.press("Main menu")


def copy_matches_grim(s, first, second):
    width, height = second[0] - first[0], second[1] - first[1]
    copy = copy_and_paste(s, "corners.png", (width, height))
    shot = s.grim(os.path.join(s.base, "grim.png"))
    if any(copy.row(row) != shot.row(first[1] + row, first[0], second[0]) for row in range(height)):
        found = [(dx, dy) for dx in range(-4, 5) for dy in range(-4, 5)
                 if all(copy.row(r) == shot.row(first[1] + dy + r, first[0] + dx, second[0] + dx)
                        for r in range(height))]

        raise AssertionError(f"the copy of {first} to {second} is grim's at an offset of {found}")


def edges(shot, y, left, right):
    """The first pair of side-by-side device pixels in the row that differ."""
    for x in range(left, right):
        if shot.at(x, y) != shot.at(x + 1, y):
            return x
    raise AssertionError(f"no edge in row {y} from {left} to {right}")


def picks_at_block_edges_read_what_the_compositor_shows(s):
    s.app.open_screen("Colours", "Screen picker", PICKER)
    x, y, _, _ = wait_for(lambda: s.rect(PICKER), 10, "the picker on sway")
    shot = s.grim(os.path.join(s.base, "grim.png"))
    fore = lambda: s.app.text("ed6Hexval", window=PICKER)  # noqa: E731
    ox, oy = ORIGIN
    row = device(s, oy + 41) + 1
    across = edges(shot, row, device(s, ox + 50), device(s, ox + 150))
    # A vertical edge: the first change down a column.
    column = device(s, ox + 100) + 1
    down = next(v for v in range(device(s, oy + 30), device(s, oy + 120))
                if shot.at(column, v) != shot.at(column, v + 1))
    for px, py in ((across, row), (across + 1, row), (column, down), (column, down + 1)):
        s.drag((x + 30, y + 30), [(device(s, 500), device(s, 450)), (px, py)])
        want = hexof(shot.at(px, py))
        wait_for(lambda: fore() == want, 5, f"the pick at ({px}, {py}) to be {want}, not {fore()}")
    assert GRAB_WARNING not in s.app.printed(), s.app.printed()
    s.app.press("Menu")


TESTS = [whole_screen_equals_the_compositors_screenshot, corner_drags_copy_what_the_compositor_shows,
         picks_at_block_edges_read_what_the_compositor_shows]

if __name__ == "__main__":
    sys.exit(main((WIDTH, HEIGHT, 1), TESTS + [a_press_the_desktop_kept_waiting_leaves_the_next_press_to_drag]))
