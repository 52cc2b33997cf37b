"""The program as a native Wayland client on weston, reading the desktop through the stand-in
portal: "Whole screen", a picker drag and corner drags, with the pointer driven over weston's
window, the copies read back from the Wayland clipboard with wl-paste.

Weston never tells a client where its windows are, and while the button is down the pointer's
events go to the window the press was on; the drag's end is taken where the pointer really was
let go on the frozen picture, and the window's later drags are put right by what that showed."""
import os
import sys
import time

from harness import image_size, pixel, wait_for
from portal_support import shot_at
from wayland_support import main, paste

WIDTH, HEIGHT = 1024, 768
PICKER = "Screen colour picker"
COPY = "Copy Screen"


def hexof(rgb):
    return "%02X%02X%02X" % rgb


def copy_and_paste(s, name, size):
    """Copies the selected area and reads it back from the Wayland clipboard once a picture of
    that size is there. A press that came while the screen was still waiting for the portal
    finds no area yet and copies nothing, so the copy is pressed again until one comes."""
    out = os.path.join(s.runtime, name)
    pressed = [0.0]

    def pasted():
        if time.time() - pressed[0] > 2:
            s.app.press("Copy selected area to Clipboard")
            pressed[0] = time.time()
        return paste(out) and image_size(out) == size

    wait_for(pasted, 10, f"a {size} picture on the Wayland clipboard")
    return out


def whole_screen_through_the_portal_reaches_the_wayland_clipboard(s):
    s.app.open_screen("Assorted", "Screen copy", COPY)
    s.portal.forget()
    s.app.press("Whole screen")
    wait_for(lambda: s.portal.calls(), 10, "the portal to be asked")
    out = copy_and_paste(s, "whole.png", (WIDTH, HEIGHT))
    for x, y in ((0, 0), (WIDTH - 1, HEIGHT - 1), (517, 333)):
        assert pixel(out, x, y) == shot_at(x, y), (x, y)
    calls = s.portal.calls()
    assert len(calls) == 1 and not calls[0]["interactive"] and calls[0]["modal"], calls
    assert not os.path.exists(calls[0]["file"])
    s.app.press("Main menu")


def corner_drags_copy_the_rectangle_under_the_pointer(s):
    s.app.open_screen("Assorted", "Screen copy", COPY)
    ox, oy = s.client_origin(COPY)
    # The first drag ends where the pointer was let go although the window's guess of its own
    # place is wrong; the second is right from the start.
    s.drag((ox + 175, oy + 20), [(300, 300), (110, 70)])
    s.drag((ox + 175, oy + 65), [(300, 300), (10, 20)])
    out = copy_and_paste(s, "corners.png", (100, 50))
    assert pixel(out, 0, 0) == shot_at(10, 20)
    assert pixel(out, 99, 49) == shot_at(109, 69)
    assert pixel(out, 37, 21) == shot_at(47, 41)
    s.app.press("Main menu")


def a_picker_drag_picks_the_pixel_under_the_pointer(s):
    s.app.open_screen("Colours", "Screen picker", PICKER)
    ox, oy = s.client_origin(PICKER)
    fore = lambda: s.app.text("ed6Hexval", window=PICKER)  # noqa: E731
    s.drag((ox + 30, oy + 30), [(200, 300), (500, 400)])
    wait_for(lambda: fore() == hexof(shot_at(500, 400)), 5, f"the pick at (500, 400), not {fore()}")
    # Once one drag has ended, the views follow the pointer truly while the button is down, and
    # they are seen: weston keeps the frozen picture above the picker, and the picture carries a
    # copy of the picker in its place.
    def live():
        wait_for(lambda: fore() == hexof(shot_at(301, 201)), 5, f"the live value at (301, 201), not {fore()}")
        for x, y, what in ((80, 50, "the swatch"), (9 + 5, 76 + 5, "the 1:1 view")):
            wait_for(lambda: s.shown_at(ox + x, oy + y) == shot_at(301, 201), 5, f"{what} on the display")
        assert s.shown_at(ox + 9 + 27, oy + 11 + 23) == (0, 0, 0), "the cross-hair"

    s.drag((ox + 30, oy + 30), [(200, 300), (301, 201)], before_release=live)
    wait_for(lambda: fore() == hexof(shot_at(301, 201)), 5, "the pick at (301, 201)")
    s.app.press("Menu")


if __name__ == "__main__":
    sys.exit(main((WIDTH, HEIGHT), [whole_screen_through_the_portal_reaches_the_wayland_clipboard,
                                    corner_drags_copy_the_rectangle_under_the_pointer,
                                    a_picker_drag_picks_the_pixel_under_the_pointer]))
