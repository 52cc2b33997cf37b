"""The program as an X11 client of sway's Xwayland (QT_QPA_PLATFORM=xcb) with no session type,
as in a session started by hand: Xwayland shows an X11 client only its own windows, black
elsewhere, so the program reads the desktop through the real portal all the same, and its
copies and picks are what grim's screenshot shows."""
import sys

from sway_support import main
import test_sway_portal
from test_sway_portal import HEIGHT, TESTS, WIDTH

if __name__ == "__main__":
    # Xwayland gives an X11 client the pointer's place in whole pixels, cut toward the window the
    # button holds it to, from where sway draws that window, half a pixel off the whole ones
    # when it centres it: the corners and picks lie below and to the right of the windows, and
    # the pointer three quarters into each pixel, so that every such place is the same pixel.
    test_sway_portal.ORIGIN[:] = [550, 420]
    sys.exit(main((WIDTH, HEIGHT, 1), TESTS, inset=0.75,
                  app_env=lambda s: {"QT_QPA_PLATFORM": "xcb", "DISPLAY": s.xdisplay(), "XDG_SESSION_TYPE": None}))
