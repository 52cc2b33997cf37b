"""The screen colour picker through the real binary: drags over a known desktop picture."""

import os
import tempfile

from desktop_picture import RED_SQUARE, linear_light_mean, paint_desktop, pattern_at, screen_size
from harness import clipboard_text, main, pixel, run, set_clipboard_text, wait_for

PICKER = "Screen colour picker"


def hexof(rgb):
    return "%02X%02X%02X" % rgb


def open_picker(app):
    paint_desktop()
    return app.open_screen("Colours", "Screen picker", PICKER)


def pick(app, origin, to, shows, button=1):
    """Press on the picker's enlargement frame, drag to a desktop point, release there; returns
    once the button's field (the left one's foreground, the right one's background) shows the
    code picked there."""
    ox, oy = origin
    app.drag(ox + 30, oy + 30, to[0], to[1], button=button)
    field = "ed6Hexval" if button == 1 else "ed6back"
    wait_for(lambda: app.text(field, window=PICKER) == shows, 10, f"{shows} in {field}")


def copied(app, hint):
    set_clipboard_text("before")
    app.click(hint)
    return wait_for(lambda: (lambda t: t if t not in (None, "before") else None)(clipboard_text()), 10,
                    "a code on the clipboard")


def left_drag_over_red_sets_the_foreground_only(app):
    origin = open_picker(app)
    red = ((RED_SQUARE[0] + RED_SQUARE[2]) // 2, (RED_SQUARE[1] + RED_SQUARE[3]) // 2)
    pick(app, origin, red, "FF0000")
    assert app.text("ed6Hexval", window=PICKER) == "FF0000"
    assert app.text("ed6back", window=PICKER) == "FFFFFF"
    assert copied(app, "Copy foreground value to clipboard") == "FF0000"
    # The right button sets the background and leaves the foreground.
    pick(app, origin, (1000, 900), hexof(pattern_at(1000, 900)), button=3)
    assert app.text("ed6back", window=PICKER) == hexof(pattern_at(1000, 900))
    assert app.text("ed6Hexval", window=PICKER) == "FF0000"
    assert copied(app, "Copy background value to clipboard") == hexof(pattern_at(1000, 900))


def a_cursor_near_the_corner_picks_the_middle_of_the_square_at_the_edge(app):
    origin = open_picker(app)
    pick(app, origin, (2, 3), hexof(pattern_at(5, 5)))
    assert app.text("ed6Hexval", window=PICKER) == hexof(pattern_at(5, 5))
    w, h = screen_size()
    pick(app, origin, (w - 1, h - 2), hexof(pattern_at(w - 6, h - 6)))
    assert app.text("ed6Hexval", window=PICKER) == hexof(pattern_at(w - 6, h - 6))


def the_views_show_the_grab_and_24_bit_carries_the_pair(app):
    origin = open_picker(app)
    pick(app, origin, (1000, 900), hexof(pattern_at(1000, 900)))
    pick(app, origin, (750, 550), "FF0000", button=3)
    # Look at the picker as the display shows it: the 1:1 view at client (9, 76) holds the
    # 11 x 11 square round (750, 550), all red; the enlargement's cross-hair is black.
    # A name of this run's own: suites running side by side must not read each other's shots.
    shot = os.path.join(tempfile.mkdtemp(prefix="tintmill-e2e-picker."), "shot.png")
    ox, oy = origin

    def background_swatch_painted():
        run("import", "-window", "root", shot)
        return pixel(shot, ox + 150, oy + 50) == (255, 0, 0)
    wait_for(background_swatch_painted, 10, "the last pick painted")
    assert pixel(shot, ox + 9, oy + 76) == (255, 0, 0)
    assert pixel(shot, ox + 9 + 27, oy + 11 + 23) == (0, 0, 0)
    assert pixel(shot, ox + 80, oy + 50) == pattern_at(1000, 900)  # foreground swatch
    assert pixel(shot, ox + 150, oy + 50) == (255, 0, 0)            # background swatch
    app.click("24 bit ")
    all_ = "24 bit Colours - 16,777,216 colours"
    app.wait_window(all_)
    app.wait_no_window(PICKER)
    # The 24-bit screen takes the picked pair on its first paint.
    wait_for(lambda: app.text("ed2ForeHexValue", window=all_) == hexof(pattern_at(1000, 900)), 10,
             "the picked foreground")
    assert app.text("ed2BackHexValue", window=all_) == "FF0000"


def quit_ends_the_program(app):
    open_picker(app)
    app.click("Quit", window=PICKER)
    assert app.wait_exit() == 0


def the_sample_chooser_averages_in_linear_light(app):
    origin = open_picker(app)
    # A click steps from the one pixel to 3 x 3; over the red square's corner the pick is the
    # mean of the square round the pixel.
    app.click("Sample 1 pixel", window=PICKER)
    app.control("Sample 3 × 3 pixels", window=PICKER)
    x, y = RED_SQUARE[2], RED_SQUARE[3]
    want = hexof(linear_light_mean([pattern_at(i, j) for i in range(x - 1, x + 2) for j in range(y - 1, y + 2)]))
    assert want not in (hexof(pattern_at(x, y)), "FF0000")
    pick(app, origin, (x, y), want)
    # Back to the one pixel after 5 x 5 and 9 x 9.
    for size in ("3 × 3 pixels", "5 × 5 pixels", "9 × 9 pixels"):
        app.click("Sample " + size, window=PICKER)
    app.control("Sample 1 pixel", window=PICKER)
    pick(app, origin, (x, y), hexof(pattern_at(x, y)))


if __name__ == "__main__":
    main([left_drag_over_red_sets_the_foreground_only,
          the_sample_chooser_averages_in_linear_light,
          a_cursor_near_the_corner_picks_the_middle_of_the_square_at_the_edge,
          the_views_show_the_grab_and_24_bit_carries_the_pair,
          quit_ends_the_program])
