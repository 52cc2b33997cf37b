"""Each screen as it is shown, compared with a picture of it that the project made: the fonts
and places are fixed under the test's X server, so a label, button or painted part that leaves
its place changes a tile of the picture. Small differences of anti-aliasing are tolerated.

TINTMILL_UPDATE_SCREENS=1 writes the pictures anew (tests/fixtures/screens/), after a change
that is meant."""
import os
import subprocess
import time

import pyatspi
from Xlib import X

from harness import SOURCE_DIR, main, run, wait_for

MENU = "Tintmill"
REFERENCES = os.path.join(SOURCE_DIR, "tests", "fixtures", "screens")
UPDATE = os.environ.get("TINTMILL_UPDATE_SCREENS") == "1"
TILE = 16
# A tile fails when more of its pixels than this differ by more than CHANNEL in a colour.
PIXELS, CHANNEL = 20, 48

# Main menu tab, button, the screen's caption, its picture's name.
SCREENS = [
    ("Colours", "24 Bit Colours", "24 bit Colours - 16,777,216 colours", "all"),
    ("Colours", "HTML Colours", "HTML colour names", "names"),
    ("Colours", "Browsers", "Browsers colour palettes", "browsers"),
    ("Images", "Icons", "32 pixel Icon extraction", "icons"),
    ("Images", "Image size", "Find image size", "sizes"),
    ("Images", "File convert", "Image file converter", "converter"),
    ("Images", "View Images", "Display JPEG and GIF images", "viewer"),
    ("Assorted", "Special chars.", "Special characters map", "special"),
    ("Assorted", "Screen copy", "Copy Screen", "screencopy"),
    ("Assorted", "Create buttons", "Create buttons", "buttons"),
]


def grab(app, title):
    """The client area of a window as (width, height, rgb bytes)."""
    wid = app.wait_window(title)
    win = app.x.create_resource_object("window", wid)
    g = win.get_geometry()
    raw = win.get_image(0, 0, g.width, g.height, X.ZPixmap, 0xFFFFFFFF).data
    rgb = bytearray()
    for i in range(0, len(raw), 4):
        rgb += bytes((raw[i + 2], raw[i + 1], raw[i]))
    return g.width, g.height, bytes(rgb)


def write_png(path, w, h, rgb):
    subprocess.run(["convert", "-size", f"{w}x{h}", "-depth", "8", "rgb:-", path], input=rgb, check=True)


def read_png(path):
    w, h = (int(v) for v in run("identify", "-format", "%w %h", path).stdout.decode().split())
    return w, h, run("convert", path, "-depth", "8", "rgb:-").stdout


def bad_tiles(a, b, w, h):
    bad = []
    for ty in range(0, h, TILE):
        for tx in range(0, w, TILE):
            n = 0
            for y in range(ty, min(ty + TILE, h)):
                row = (y * w) * 3
                for x in range(tx, min(tx + TILE, w)):
                    i = row + 3 * x
                    if max(abs(a[i] - b[i]), abs(a[i + 1] - b[i + 1]), abs(a[i + 2] - b[i + 2])) > CHANNEL:
                        n += 1
            if n > PIXELS:
                bad.append((tx, ty, n))
    return bad


def compare(app, title, name, tab=None):
    # The pointer stays off every screen, so nothing under it is highlighted.
    app.move_to(1270, 1010)
    app.wait_ready(title)
    if tab is not None:
        # The tab bar is named after the tab it shows.
        wait_for(lambda: app.controls(tab, role="page tab list", window=title), 10, f"the {tab!r} tab shown")
    # Looked at once the picture holds still: the last change and the pointer's leaving painted.
    last = [None]

    def still():
        shot = grab(app, title)
        same = shot == last[0]
        last[0] = shot
        return shot if same else None
    w, h, rgb = wait_for(still, 10, f"{title!r} to hold still")
    path = os.path.join(REFERENCES, name + ".png")
    if UPDATE:
        os.makedirs(REFERENCES, exist_ok=True)
        write_png(path, w, h, rgb)
        return
    rw, rh, ref = read_png(path)
    assert (rw, rh) == (w, h), (name, (w, h), (rw, rh))
    bad = bad_tiles(rgb, ref, w, h)
    if bad:
        write_png(f"/tmp/e2e-screen-{name}.png", w, h, rgb)
    assert not bad, f"{name}: tiles (x, y, differing pixels) {bad[:8]}; now in /tmp/e2e-screen-{name}.png"


def every_screen_looks_as_designed(app):
    failures = []
    for tab in (" About Tintmill", "Colours", "Images", "Assorted"):
        app.click_tab(tab)
        try:
            compare(app, MENU, "menu-" + tab.split()[0].lower(), tab)
        except AssertionError as e:
            failures.append(str(e))
    for tab, button, title, name in SCREENS:
        app.click_tab(tab)
        app.click(button, window=MENU)
        app.wait_window(title)
        app.wait_no_window(MENU)
        try:
            compare(app, title, name)
        except AssertionError as e:
            failures.append(str(e))
        app.wait_active(title)
        app.key("Escape")
        app.wait_window(MENU)
        app.wait_no_window(title)
    assert not failures, "\n".join(failures)


if __name__ == "__main__":
    main([every_screen_looks_as_designed])
