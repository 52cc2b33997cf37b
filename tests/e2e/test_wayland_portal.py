"""The program as a native Wayland client on weston, reading the desktop through the stand-in
portal: "Whole screen", a picker drag and corner drags, with the pointer driven over weston's
window, the copies read back from the Wayland clipboard with wl-paste. The portal's screenshot
is weston's output with the program's windows in it, over the test's pattern.

Weston never tells a client where its windows are, and while the button is down the pointer's
events go to the window the press was on. A window's first drag finds the window in the
screenshot, so that its views follow the pointer truly from the press; the drag's end is taken
where the pointer really was let go on the frozen picture."""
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


def on_pattern(s, x, y):
    """The screenshot's colour at a point the test picks, which must lie clear of the windows,
    where every pixel differs from its neighbours and a point a pixel off reads otherwise."""
    colour = s.shot_at(x, y)
    assert colour == shot_at(x, y), f"({x}, {y}) lies under a window"
    return colour


def whole_screen_through_the_portal_reaches_the_wayland_clipboard(s):
    s.app.open_screen("Assorted", "Screen copy", COPY)
    s.portal.forget()
    s.app.press("Whole screen")
    wait_for(lambda: s.portal.calls(), 10, "the portal to be asked")
    out = copy_and_paste(s, "whole.png", (WIDTH, HEIGHT))
    ox, oy = s.client_origin(COPY)
    for x, y in ((0, 0), (WIDTH - 1, HEIGHT - 1), (517, 333), (ox + 20, oy + 20)):
        assert pixel(out, x, y) == s.shot_at(x, y), (x, y)
    calls = s.portal.calls()
    assert len(calls) == 1 and not calls[0]["interactive"] and calls[0]["modal"], calls
    assert not os.path.exists(calls[0]["file"])
    s.app.press("Main menu")


def corner_drags_copy_the_rectangle_under_the_pointer(s):
    s.app.open_screen("Assorted", "Screen copy", COPY)
    ox, oy = s.client_origin(COPY)
    # The top square, which shows the corner while it is dragged.
    square = (ox + 140, oy, 70, 40)
    before = s.shown_part(*square)
    seen = []

    def settled():
        # Once the first drag's corner shows and stops changing.
        seen.append(s.shown_part(*square))
        return len(seen) > 1 and seen[-1] == seen[-2] != before

    # The window's first drag: it is found in the screenshot, so the corner it shows while the
    # button is down is the true one, as a later drag of the window shows it.
    s.drag((ox + 175, oy + 20), [(300, 300), (110, 70)],
           before_release=lambda: wait_for(settled, 5, "the first drag's corner on the display"))
    s.drag((ox + 175, oy + 20), [(300, 300), (110, 70)],
           before_release=lambda: wait_for(lambda: s.shown_part(*square) == seen[-1], 5,
                                           "the corner as the first drag showed it"))
    s.drag((ox + 175, oy + 65), [(300, 300), (10, 20)])
    out = copy_and_paste(s, "corners.png", (100, 50))
    for x, y in ((0, 0), (99, 49), (37, 21)):
        assert pixel(out, x, y) == on_pattern(s, 10 + x, 20 + y), (x, y)
    s.app.press("Main menu")


def seen_live(s, ox, oy, x, y, k=1):
    """A check, for while the picker's button is down over the desktop's device pixel (x, y),
    that the picker shows its value, and that weston's output shows the swatch, the 1:1 view
    and the cross-hair in the picker's place (client area at ox, oy; k device pixels to the
    window's). They follow the pointer truly, and they are seen: weston keeps the frozen
    picture above the picker, and the picture carries a copy of the picker in its place."""
    fore = lambda: s.app.text("ed6Hexval", window=PICKER)  # noqa: E731

    def seen():
        want = on_pattern(s, x, y)
        wait_for(lambda: fore() == hexof(want), 5, f"the live value at ({x}, {y}), not {fore()}")
        for dx, dy, what in ((80, 50, "the swatch"), (9 + 5, 76 + 5, "the 1:1 view")):
            wait_for(lambda: s.shown_at(ox + dx * k, oy + dy * k) == want, 5, f"{what} on the display")
        assert s.shown_at(ox + (9 + 27) * k, oy + (11 + 23) * k) == (0, 0, 0), "the cross-hair"
    return seen


def a_picker_drag_picks_the_pixel_under_the_pointer(s):
    s.app.open_screen("Colours", "Screen picker", PICKER)
    ox, oy = s.client_origin(PICKER)
    fore = lambda: s.app.text("ed6Hexval", window=PICKER)  # noqa: E731

    live = lambda x, y: seen_live(s, ox, oy, x, y)  # noqa: E731
    # So from the window's first drag on, which finds the picker in the screenshot.
    s.drag((ox + 30, oy + 30), [(200, 300), (301, 201)], before_release=live(301, 201))
    wait_for(lambda: fore() == hexof(on_pattern(s, 301, 201)), 5, f"the pick at (301, 201), not {fore()}")
    s.drag((ox + 30, oy + 30), [(200, 300), (500, 400)], before_release=live(500, 400))
    wait_for(lambda: fore() == hexof(on_pattern(s, 500, 400)), 5, f"the pick at (500, 400), not {fore()}")
    s.app.press("Menu")


if __name__ == "__main__":
    sys.exit(main((WIDTH, HEIGHT), [whole_screen_through_the_portal_reaches_the_wayland_clipboard,
                                    corner_drags_copy_the_rectangle_under_the_pointer,
                                    a_picker_drag_picks_the_pixel_under_the_pointer]))
