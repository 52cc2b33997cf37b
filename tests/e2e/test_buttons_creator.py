"""The button creator through the real binary: a dragged rectangle pasted from the clipboard
pixel for pixel, a circle's size, and a page colour borrowed from the 24-bit screen."""
import os
import subprocess
import tempfile

from harness import clipboard_image, image_size, main, screenshot, wait_for
import pyatspi  # noqa: E402  (after the harness has put the test on its own session bus)

MENU = "Tintmill"
BUTTONS = "Create buttons"
ALL = "24 bit Colours - 16,777,216 colours"

BACK = (168, 204, 240)
FACE = (255, 204, 255)
WHITE = (255, 255, 255)
SILVER = (192, 192, 192)
GREY = (128, 128, 128)
NAVY = (0, 0, 128)


def pixels(path):
    """Every pixel of an image file as rows of (r, g, b), read through ImageMagick."""
    w, h = image_size(path)
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    return [[tuple(raw[(y * w + x) * 3:(y * w + x) * 3 + 3]) for x in range(w)] for y in range(h)]


def open_creator(app):
    app.click_tab("Assorted")
    app.click("Create buttons")
    app.wait_window(BUTTONS)
    app.wait_no_window(MENU)
    app.wait_ready(BUTTONS)


def choose_shape(app, name):
    for _ in range(5):
        shown = app.text("ebEShape", window=BUTTONS)
        if shown == name:
            return
        app.click("udEShapes down", window=BUTTONS)
        wait_for(lambda: app.text("ebEShape", window=BUTTONS) != shown, 10, f"the shape after {shown!r}")
    assert app.text("ebEShape", window=BUTTONS) == name


def screen_pixel(x, y):
    shot = os.path.join(tempfile.mkdtemp(), "screen.png")
    screenshot(shot)
    return pixels(shot)[y][x]


def draw(app, x1, y1, x2, y2, face):
    """Drags out a shape in drawing mode; returns once the screen shows its face at the client
    point face."""
    app.click("sbEDraw", window=BUTTONS)
    button = app.control("sbEDraw", window=BUTTONS)
    wait_for(lambda: button.getState().contains(pyatspi.STATE_CHECKED), 10, "the drawing mode")
    ox, oy = app.window_origin(BUTTONS)
    app.drag(ox + x1, oy + y1, ox + x2, oy + y2)
    wait_for(lambda: screen_pixel(ox + face[0], oy + face[1]) == FACE, 10, "the shape on the screen")


def copied_image(app, name):
    path = os.path.join(tempfile.mkdtemp(), name)
    if os.path.exists(path):
        os.remove(path)
    app.click("Copy image to clipboard", window=BUTTONS)
    wait_for(lambda: clipboard_image(path), 10, "a picture on the clipboard")
    return path


def raised_example():
    """The raised light rectangle (100, 100)-(180, 140), bevel 2, as the image cut from (99, 99)."""
    runs = [
        (100, 100, 100, 139, SILVER), (100, 100, 179, 100, SILVER),
        (101, 101, 178, 101, WHITE), (101, 101, 101, 138, WHITE),
        (179, 101, 179, 139, SILVER), (101, 139, 179, 139, SILVER),
        (178, 102, 178, 138, SILVER), (102, 138, 178, 138, SILVER),
        (180, 100, 180, 139, GREY), (100, 140, 180, 140, GREY),
        (102, 102, 177, 137, FACE),
    ]
    rows = [[BACK] * 82 for _ in range(42)]
    for x1, y1, x2, y2, colour in runs:
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                rows[y - 99][x - 99] = colour
    return rows


def dragged_rectangle_pastes_as_the_raised_example(app):
    open_creator(app)
    choose_shape(app, "Rectangle")
    draw(app, 100, 100, 180, 140, (140, 120))
    path = copied_image(app, "rect.png")
    assert image_size(path) == (82, 42), image_size(path)
    got, want = pixels(path), raised_example()
    wrong = [(x, y, got[y][x], want[y][x]) for y in range(42) for x in range(82) if got[y][x] != want[y][x]]
    assert not wrong, wrong[:10]


def circle_grows_below_the_press_point(app):
    open_creator(app)
    choose_shape(app, "Circle")
    draw(app, 100, 100, 130, 60, (115, 115))
    path = copied_image(app, "circle.png")
    assert image_size(path) == (32, 32), image_size(path)
    shot = os.path.join(tempfile.mkdtemp(), "screen.png")
    screenshot(shot)
    rows = pixels(shot)
    ox, oy = app.window_origin(BUTTONS)
    assert rows[oy + 115][ox + 115] == FACE
    assert rows[oy + 85][ox + 115] == BACK


def page_colour_from_the_24_bit_screen_shows_in_the_corners(app):
    open_creator(app)
    app.click("Paint background form", window=BUTTONS)
    app.wait_window(ALL)
    app.wait_no_window(BUTTONS)
    app.wait_ready(ALL)
    app.click("ed2ForeHexValue", window=ALL)
    app.key("ctrl+a")
    app.type("000080")
    app.click("ed2BackHexValue", window=ALL)  # leaving the edit takes the value
    wait_for(lambda: app.text("ed2ForeHexValue", window=ALL) == "000080", 10, "000080 as the foreground")
    app.click("Return", window=ALL)
    app.wait_window(BUTTONS)
    app.wait_no_window(ALL)
    app.wait_ready(BUTTONS)
    draw(app, 100, 100, 180, 140, (140, 120))  # the start shape, an ellipse
    path = copied_image(app, "ellipse.png")
    rows = pixels(path)
    assert (len(rows[0]), len(rows)) == (82, 42)
    for x, y in [(0, 0), (81, 0), (0, 41), (81, 41), (2, 2), (79, 39), (40, 0), (0, 20)]:
        assert rows[y][x] == NAVY, (x, y, rows[y][x])
    assert rows[21][41] == FACE


if __name__ == "__main__":
    main([dragged_rectangle_pastes_as_the_raised_example, circle_grows_below_the_press_point,
          page_colour_from_the_24_bit_screen_shows_in_the_corners])
