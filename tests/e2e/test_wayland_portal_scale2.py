"""The program on weston at an output scale of 2, reading the desktop through the stand-in
portal: "Whole screen" copies the screenshot's device pixels, and a picker drag picks the device
pixel under the pointer, an odd one, which no whole window pixel begins at."""
import os
import sys

from harness import pixel, wait_for
from portal_support import shot_at
from test_wayland_portal import PICKER, COPY, copy_and_paste, hexof
from wayland_support import main

# Weston's output in its own, logical pixels; the display has twice as many each way.
WIDTH, HEIGHT, SCALE = 512, 384, 2


def whole_screen_copies_every_device_pixel(s):
    s.app.open_screen("Assorted", "Screen copy", COPY)
    s.portal.forget()
    s.app.press("Whole screen")
    wait_for(lambda: s.portal.calls(), 10, "the portal to be asked")
    out = copy_and_paste(s, "whole.png", (WIDTH * SCALE, HEIGHT * SCALE))
    for x, y in ((0, 0), (WIDTH * SCALE - 1, HEIGHT * SCALE - 1), (517, 333)):
        assert pixel(out, x, y) == shot_at(x, y), (x, y)
    assert all(not os.path.exists(c["file"]) for c in s.portal.calls())
    s.app.press("Main menu")


def a_picker_drag_picks_the_device_pixel_under_the_pointer(s):
    s.app.open_screen("Colours", "Screen picker", PICKER)
    ox, oy = s.client_origin(PICKER)
    s.drag((ox + 60, oy + 60), [(200, 300), (501, 401)])
    fore = lambda: s.app.text("ed6Hexval", window=PICKER)  # noqa: E731
    wait_for(lambda: fore() == hexof(shot_at(501, 401)), 5, f"the pick at (501, 401), not {fore()}")
    s.app.press("Menu")


if __name__ == "__main__":
    sys.exit(main((WIDTH, HEIGHT, SCALE), [whole_screen_copies_every_device_pixel,
                                           a_picker_drag_picks_the_device_pixel_under_the_pointer]))
