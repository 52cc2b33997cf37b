"""A known picture on the desktop for the tests that read the screen.

Every pixel tells where it is: red is x mod 256, green y mod 256, blue the two high parts
(16 * (x div 256) + y div 256); one pure red square stands at (700, 500) to (800, 600). It is
the root window's background, so the X server itself redraws whatever a window uncovers.
"""
import os
import subprocess
import tempfile

RED_SQUARE = (700, 500, 800, 600)


def pattern_at(x, y):
    l, t, r, b = RED_SQUARE
    if l <= x < r and t <= y < b:
        return (255, 0, 0)
    return (x & 0xFF, y & 0xFF, ((x >> 8) << 4) | (y >> 8))


def linear_light_mean(pixels):
    """The mean of (r, g, b) pixels in linear light: sRGB decoded, averaged, encoded again and
    rounded half up, worked out here on its own."""
    def decode(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

    def encode(v):
        return 12.92 * v if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055

    return tuple(int(encode(sum(decode(p[i]) for p in pixels) / len(pixels)) * 255 + 0.5) for i in range(3))


def screen_size():
    out = subprocess.run(["xdotool", "getdisplaygeometry"], check=True, capture_output=True).stdout.decode()
    w, h = out.split()
    return int(w), int(h)


def paint_desktop():
    """Puts the pattern on the root window. Some client must stay connected meanwhile (the
    program under test does), or the server resets and drops it."""
    w, h = screen_size()
    rows = []
    for y in range(h):
        row = bytearray(3 * w)
        for x in range(w):
            row[3 * x:3 * x + 3] = bytes(pattern_at(x, y))
        rows.append(bytes(row))
    fd, path = tempfile.mkstemp(suffix=".ppm")
    with os.fdopen(fd, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (w, h))
        f.writelines(rows)
    try:
        # display sets the background and leaves; its exit status says nothing useful.
        subprocess.run(["display", "-window", "root", path], capture_output=True, timeout=60)
    finally:
        os.unlink(path)
