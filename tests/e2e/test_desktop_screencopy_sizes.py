"""The screen copy's exact sizes, "Again" in a later run, and PNG saves at scale 1 and 2 with
their markup on the clipboard, through the real binary on a known desktop picture."""
import os
import tempfile

from browser import natural_sizes
from desktop_picture import paint_desktop, pattern_at
from harness import Tintmill, clipboard_image, clipboard_text, image_size, main, pixel, set_clipboard_text, wait_for

COPY = "Copy Screen"
STATE = os.path.join(os.environ["XDG_STATE_HOME"], "tintmill", "screen-copy-rectangle")


def open_copy(app):
    paint_desktop()
    return app.open_screen("Assorted", "Screen copy", COPY)


def corner(app, origin, top, to, scale=1):
    """A drag from the top or bottom square to a desktop point; the squares stand at client
    points, which cover scale x scale device pixels."""
    ox, oy = origin
    app.drag(ox + 175 * scale, oy + (20 if top else 65) * scale, to[0], to[1])


def copy_to_clipboard(app, path, button="Copy selected area to Clipboard"):
    set_clipboard_text("before")
    app.click(button)
    wait_for(lambda: clipboard_image(path), 10, "a picture on the clipboard")
    app.wait_window(COPY)


def expect_pattern(path, left, top, width, height):
    assert image_size(path) == (width, height), image_size(path)
    for x, y in ((0, 0), (width - 1, height - 1), (width // 3, height // 2)):
        assert pixel(path, x, y) == pattern_at(left + x, top + y), (x, y)


def again_copies_the_last_rectangle_in_a_later_run(app):
    origin = open_copy(app)
    corner(app, origin, True, (10, 20))
    corner(app, origin, False, (110, 70))
    shot = tempfile.mktemp(suffix=".png")
    copy_to_clipboard(app, shot)
    with open(STATE) as f:
        assert f.read() == "10 20 100 50\n"
    app.stop()
    later = Tintmill()
    try:
        open_copy(later)
        copy_to_clipboard(later, shot, "Again")
        expect_pattern(shot, 10, 20, 100, 50)
    finally:
        later.stop()
    os.unlink(shot)


def one_drag_places_a_chosen_size(app):
    origin = open_copy(app)
    # The chooser's third entry, as a keyboard user picks it from the open list.
    app.click("Free size", role="combo box")
    app.key("Down", "Down", "Return")
    wait_for(lambda: app.controls("640 \u00d7 400", role="combo box", window=COPY), 10, "640 x 400 chosen")
    corner(app, origin, True, (100, 50))
    shot = tempfile.mktemp(suffix=".png")
    copy_to_clipboard(app, shot)
    expect_pattern(shot, 100, 50, 640, 400)
    os.unlink(shot)


def save_png(app, target):
    app.click("Copy image to file")
    app.answer_file_dialog(app.wait_file_dialog(), target, select_all=True)
    wait_for(lambda: clipboard_text().startswith("<img"), 10, "the markup on the clipboard")
    return clipboard_text()


def a_png_at_scale_1_is_the_grab_itself(app):
    origin = open_copy(app)
    corner(app, origin, True, (10, 20))
    corner(app, origin, False, (110, 70))
    folder = tempfile.mkdtemp(prefix="tintmill_e2e_")
    set_clipboard_text("before")
    markup = save_png(app, os.path.join(folder, "shot.png"))
    assert markup == '<img src="shot.png" width="100" height="50" alt="">', markup
    assert sorted(os.listdir(folder)) == ["shot.png"]
    expect_pattern(os.path.join(folder, "shot.png"), 10, 20, 100, 50)


class Doubled(Tintmill):
    """The program at QT_SCALE_FACTOR=2, whose accessible places are in its own pixels, half
    the desktop's."""

    def __init__(self):
        super().__init__({"QT_SCALE_FACTOR": "2"})

    def centre(self, node):
        x, y = super().centre(node)
        return 2 * x, 2 * y


def at_scale_2_the_device_pixels_go_to_the_2x_file(app):
    app.stop()
    doubled = Doubled()
    try:
        origin = open_copy(doubled)
        corner(doubled, origin, True, (10, 20), scale=2)
        corner(doubled, origin, False, (110, 70), scale=2)
        folder = tempfile.mkdtemp(prefix="tintmill_e2e_")
        set_clipboard_text("before")
        # A space and a comma in the name: the srcset must still name these files.
        markup = save_png(doubled, os.path.join(folder, "my shot, 1.png"))
    finally:
        doubled.stop()
    assert markup == ('<img src="my shot, 1.png" srcset="my%20shot%2C%201.png 1x, my%20shot%2C%201@2x.png 2x"'
                      ' width="50" height="25" alt="">'), markup
    assert sorted(os.listdir(folder)) == ["my shot, 1.png", "my shot, 1@2x.png"]
    expect_pattern(os.path.join(folder, "my shot, 1@2x.png"), 10, 20, 100, 50)
    assert image_size(os.path.join(folder, "my shot, 1.png")) == (50, 25)
    # Chromium finds the pictures the markup names, at the markup's CSS size.
    page = os.path.join(folder, "page.htm")
    with open(page, "w") as f:
        f.write("<!DOCTYPE html><meta charset=utf-8><body>" + markup)
    assert natural_sizes(page) == [(50, 25)], natural_sizes(page)


if __name__ == "__main__":
    main([again_copies_the_last_rectangle_in_a_later_run,
          one_drag_places_a_chosen_size,
          a_png_at_scale_1_is_the_grab_itself,
          at_scale_2_the_device_pixels_go_to_the_2x_file])
