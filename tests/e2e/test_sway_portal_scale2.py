"""The sway tests with the real portal at an output scale of 2: the copies and the picks are the
output's device pixels, as grim's screenshot shows them."""
import sys

from sway_support import main
from test_sway_portal import HEIGHT, TESTS, WIDTH

if __name__ == "__main__":
    sys.exit(main((WIDTH, HEIGHT, 2), TESTS))
