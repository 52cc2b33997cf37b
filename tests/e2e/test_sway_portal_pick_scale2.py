"""`tintmill pick` on sway with the real portal at an output scale of 2: the means are of the
output's device pixels, as grim's screenshot shows them. xdg-desktop-portal-wlr 0.7's own
picker fails at this scale, so the one-pixel pick through it runs at scale 1 only."""
import sys

from sway_support import main
from test_sway_portal_pick import HEIGHT, TESTS, WIDTH, one_pixel_through_the_portals_own_picker

if __name__ == "__main__":
    sys.exit(main((WIDTH, HEIGHT, 2), [t for t in TESTS if t is not one_pixel_through_the_portals_own_picker]))
