"""The program on weston at an output scale of 2, reading the desktop through the stand-in
portal: "Whole screen" copies the screenshot's device pixels, and a picker drag picks the device
pixel under the pointer, an odd one, which no whole window pixel begins at, with the views right
from the window's first drag, which finds the picker in the screenshot."""
import os
import sys

from harness import pixel, wait_for
from test_wayland_portal import PICKER, COPY, copy_and_paste, hexof, on_pattern, seen_live
from wayland_support import main

# Weston's output in its own, logical pixels; the display has twice as many each way.
WIDTH, HEIGHT, SCALE = 512, 384, 2


def whole_screen_copies_every_device_pixel(s):
    s.app.open_screen("Assorted", "Screen copy", COPY)
    s.portal.forget()
    s.app.press("Whole screen")
    wait_for(lambda: s.portal.calls(), 10, "the portal to be asked")
    out = copy_and_paste(s, "whole.png", (WIDTH * SCALE, HEIGHT * SCALE))
    ox, oy = s.client_origin(COPY)
    for x, y in ((0, 0), (WIDTH * SCALE - 1, HEIGHT * SCALE - 1), (517, 333), (ox + 41, oy + 41)):
        assert pixel(out, x, y) == s.shot_at(x, y), (x, y)
    assert all(not os.path.exists(c["file"]) for c in s.portal.calls())
    s.app.press("Main menu")


def a_picker_drag_picks_the_device_pixel_under_the_pointer(s):
    s.app.open_screen("Colours", "Screen picker", PICKER)
    ox, oy = s.client_origin(PICKER)
    # An odd device pixel beside the picker, wherever weston put it (its place is even). While
    # the button is down the picker follows the pointer in its own pixels, so the live views are
    # checked at the even pixel beside it; the release picks the odd one.
    x, y = (ox - 99 if ox >= 200 else ox + 521), oy + 101
    live = seen_live(s, ox, oy, x - 1, y - 1, SCALE)

    def live_then_odd():
        live()
        s.move(x, y)

    s.drag((ox + 60, oy + 60), [(200, 300), (x - 1, y - 1)], before_release=live_then_odd)
    fore = lambda: s.app.text("ed6Hexval", window=PICKER)  # noqa: E731
    wait_for(lambda: fore() == hexof(on_pattern(s, x, y)), 5, f"the pick at ({x}, {y}), not {fore()}")
    s.app.press("Menu")


if __name__ == "__main__":
    sys.exit(main((WIDTH, HEIGHT, SCALE), [whole_screen_copies_every_device_pixel,
                                           a_picker_drag_picks_the_device_pixel_under_the_pointer]))
