"""The picker and the screen copy reading the desktop through the portal (TINTMILL_DESKTOP=portal)
under the test's X server, with the project's stand-in portal on the private session bus. The
portal's screenshot differs from the desktop's own picture in every pixel, so each check tells
which of the two the program read."""
import os
import tempfile
import time

from desktop_picture import paint_desktop, pattern_at, screen_size
from harness import (clipboard_image, clipboard_text, image_size, main, pixel, run, screenshot,
                     set_clipboard_text, wait_for)
from portal_support import FakePortal, shot_at, write_png

PICKER = "Screen colour picker"
COPY = "Copy Screen"
REFUSED = "The desktop did not give a screenshot"

os.environ["TINTMILL_DESKTOP"] = "portal"
SHOT = tempfile.mktemp(suffix=".png")
write_png(SHOT, *screen_size())
PORTAL = FakePortal(SHOT)


def hexof(rgb):
    return "%02X%02X%02X" % rgb


def open_screen(app, tab, button, title):
    paint_desktop()
    PORTAL.set("ok")
    PORTAL.forget()
    return app.open_screen(tab, button, title)


def frozen_shown():
    return run("xdotool", "search", "--onlyvisible", "--name", "^Desktop$", check=False).stdout.strip() != b""


def a_picker_drag_runs_over_the_frozen_screenshot_and_picks_its_pixel(app):
    ox, oy = open_screen(app, "Colours", "Screen picker", PICKER)
    run("xdotool", "mousemove", "--sync", str(ox + 30), str(oy + 30))
    run("xdotool", "mousedown", "1")
    grab = tempfile.mktemp(suffix=".png")
    try:
        wait_for(frozen_shown, 10, "the frozen picture")
        for x, y in ((900, 800), (1000, 900)):
            run("xdotool", "mousemove", "--sync", str(x), str(y))
            time.sleep(0.1)  # a hand's pace: each place reaches the program as a motion of its own
        # While the button is held the screenshot covers the desktop, the picker above it.
        wait_for(lambda: (screenshot(grab), pixel(grab, 1000, 900))[1] == shot_at(1000, 900), 5,
                 "the screenshot on the display")
        assert pixel(grab, ox + 80, oy + 50) == shot_at(1000, 900), "the swatch follows the pointer"
    finally:
        run("xdotool", "mouseup", "1")
    wait_for(lambda: not frozen_shown(), 5, "the frozen picture to go")
    assert app.text("ed6Hexval", window=PICKER) == hexof(shot_at(1000, 900))
    # The views show the screenshot's pixels: 1:1 view at client (9, 76), the cross-hair black.
    screenshot(grab)
    assert pixel(grab, ox + 9 + 5, oy + 76 + 5) == shot_at(1000, 900)
    assert pixel(grab, ox + 9 + 27, oy + 11 + 23) == (0, 0, 0)
    assert pixel(grab, 1100, 950) == pattern_at(1100, 950), "the desktop is back"
    os.unlink(grab)
    # One quiet, modal call per press; the file it wrote was deleted once read.
    calls = PORTAL.calls()
    assert [(c["interactive"], c["modal"]) for c in calls] == [(False, True)], calls
    assert calls[0]["parent_window"].startswith("x11:")
    assert not os.path.exists(calls[0]["file"])
    # The right button takes the background from a fresh screenshot.
    app.drag(ox + 30, oy + 30, 1279, 1023, button=3)
    wait_for(lambda: app.text("ed6back", window=PICKER) == hexof(shot_at(1274, 1018)), 5, "the background")
    assert len(PORTAL.calls()) == 2


def copy_and_wait(app, path):
    set_clipboard_text("before")
    app.click("Copy selected area to Clipboard")
    wait_for(lambda: clipboard_image(path), 10, "a picture on the clipboard")


def corners_and_whole_screen_copy_from_the_screenshot(app):
    ox, oy = open_screen(app, "Assorted", "Screen copy", COPY)
    shot = tempfile.mktemp(suffix=".png")
    app.drag(ox + 175, oy + 20, 110, 70)
    app.drag(ox + 175, oy + 65, 10, 20)
    # (The release sets the corner; the click that follows reaches the program after it.)
    copy_and_wait(app, shot)
    assert image_size(shot) == (100, 50), image_size(shot)
    assert pixel(shot, 0, 0) == shot_at(10, 20)
    assert pixel(shot, 99, 49) == shot_at(109, 69)
    assert pixel(shot, 37, 21) == shot_at(47, 41)
    assert len(PORTAL.calls()) == 2, "one screenshot for each corner, none for the copy"
    assert app.windows() == [COPY]
    app.click("Whole screen")
    copy_and_wait(app, shot)
    w, h = screen_size()
    assert image_size(shot) == (w, h)
    for x, y in ((0, 0), (w - 1, h - 1), (ox + 40, oy + 40), (640, 512)):
        assert pixel(shot, x, y) == shot_at(x, y), (x, y)
    assert len(PORTAL.calls()) == 3
    assert all(not os.path.exists(c["file"]) for c in PORTAL.calls())
    os.unlink(shot)


def bad_answers():
    text = tempfile.mktemp(suffix=".png")
    with open(text, "w") as f:
        f.write("not a picture\n")
    huge = tempfile.mktemp(suffix=".png")
    write_png(huge, 16385, 1, lambda x, y: (0, 0, 0))
    return [("refuse", {}, "refused"), ("cancel", {}, "cancelled"),
            ("uri", {"uri": "file://" + text}, "not a readable PNG"),
            ("uri", {"uri": "file:///nonexistent/shot.png"}, "cannot be read"),
            ("uri", {"uri": "https://example.org/shot.png"}, "not a local file"),
            ("uri", {"uri": "file://" + huge}, "larger than 16384 x 16384"),
            ("silent", {}, "did not answer")], (text, huge)


def message_text(app):
    return " ".join(n.name for n in app.controls(role="label", window=REFUSED))


def every_bad_answer_gives_the_message_and_changes_nothing(app):
    ox, oy = open_screen(app, "Colours", "Screen picker", PICKER)
    app.drag(ox + 30, oy + 30, 1000, 900)
    wait_for(lambda: app.text("ed6Hexval", window=PICKER) == hexof(shot_at(1000, 900)), 5, "a first pick")
    cases, files = bad_answers()
    for mode, extra, reason in cases:
        PORTAL.set(mode, **extra)
        PORTAL.forget()
        set_clipboard_text("before")
        started = time.time()
        app.drag(ox + 30, oy + 30, 500, 400, steps=2)
        app.wait_window(REFUSED, 15)
        assert time.time() - started < 12, mode
        wait_for(lambda: reason in message_text(app), 5, f"the reason {reason!r} in {message_text(app)!r}")
        assert not frozen_shown()
        app.key("Return")
        app.wait_no_window(REFUSED)
        assert app.text("ed6Hexval", window=PICKER) == hexof(shot_at(1000, 900)), mode
        assert clipboard_text() == "before"
        calls = [c["interactive"] for c in PORTAL.calls()]
        # A refusal is asked once more, of the user; nothing else is.
        assert calls == ([False, True] if mode == "refuse" else [False]), (mode, calls)
    assert not os.path.exists(files[0]) and not os.path.exists(files[1]), "the named files are deleted"
    # The second, interactive call may be granted.
    PORTAL.set("refuse-quietly")
    PORTAL.forget()
    app.drag(ox + 30, oy + 30, 600, 300, button=3)
    wait_for(lambda: app.text("ed6back", window=PICKER) == hexof(shot_at(600, 300)), 5, "the background")
    assert [c["interactive"] for c in PORTAL.calls()] == [False, True]


def a_refused_whole_screen_keeps_the_corners(app):
    ox, oy = open_screen(app, "Assorted", "Screen copy", COPY)
    app.drag(ox + 175, oy + 20, 10, 20)
    app.drag(ox + 175, oy + 65, 30, 60)
    PORTAL.set("refuse")
    app.click("Whole screen")
    app.wait_window(REFUSED)
    app.key("Return")
    app.wait_no_window(REFUSED)
    shot = tempfile.mktemp(suffix=".png")
    copy_and_wait(app, shot)
    assert image_size(shot) == (20, 40)
    assert pixel(shot, 0, 0) == shot_at(10, 20)
    os.unlink(shot)


if __name__ == "__main__":
    try:
        main([a_picker_drag_runs_over_the_frozen_screenshot_and_picks_its_pixel,
              corners_and_whole_screen_copy_from_the_screenshot,
              every_bad_answer_gives_the_message_and_changes_nothing,
              a_refused_whole_screen_keeps_the_corners])
    finally:
        PORTAL.stop()
        os.unlink(SHOT)
