"""The screen copy through the real binary: corners dragged out on a known desktop picture,
the grab on the clipboard and in a BMP file."""
import os
import struct
import tempfile

from desktop_picture import paint_desktop, pattern_at, screen_size
from harness import clipboard_image, image_size, main, pixel, run, set_clipboard_text, wait_for

COPY = "Copy Screen"


def caption(app):
    return run("xdotool", "getwindowname", str(app.wait_window(COPY)), check=False).stdout.decode().rstrip("\n")


def open_copy(app):
    paint_desktop()
    return app.open_screen("Assorted", "Screen copy", COPY)


def corner(app, origin, top, to):
    """A drag from the top or bottom square to a desktop point, released there."""
    ox, oy = origin
    # No wait after it: the release sets the corner, and the next click reaches the program
    # after the release.
    app.drag(ox + 175, oy + (20 if top else 65), to[0], to[1])


def copy_to_clipboard(app, path):
    set_clipboard_text("before")
    app.click("Copy selected area to Clipboard")
    # The screen hides for half a second while it grabs, then comes back.
    wait_for(lambda: clipboard_image(path), 10, "a picture on the clipboard")
    app.wait_window(COPY)


def corners_in_either_order_give_the_same_100_by_50_picture(app):
    origin = open_copy(app)
    shot = tempfile.mktemp(suffix=".png")
    for first, second in (((10, 20), (110, 70)), ((110, 70), (10, 20))):
        corner(app, origin, True, first)
        corner(app, origin, False, second)
        copy_to_clipboard(app, shot)
        assert image_size(shot) == (100, 50), image_size(shot)
        assert pixel(shot, 0, 0) == pattern_at(10, 20)
        assert pixel(shot, 99, 49) == pattern_at(109, 69)
    # A grab across the screen itself shows the desktop beneath it.
    corner(app, origin, True, (150, 100))
    corner(app, origin, False, (450, 350))
    copy_to_clipboard(app, shot)
    ox, oy = origin
    assert pixel(shot, ox - 150 + 40, oy - 100 + 40) == pattern_at(ox + 40, oy + 40)
    os.unlink(shot)


def whole_screen_gives_the_full_size(app):
    open_copy(app)
    app.click("Whole screen")
    shot = tempfile.mktemp(suffix=".png")
    copy_to_clipboard(app, shot)
    w, h = screen_size()
    assert image_size(shot) == (w, h)
    assert pixel(shot, w - 1, h - 1) == pattern_at(w - 1, h - 1)
    assert pixel(shot, 300, 200) == pattern_at(300, 200)  # where the screen stands
    os.unlink(shot)


def saving_writes_a_24_bit_bmp_with_the_same_pixels(app):
    origin = open_copy(app)
    corner(app, origin, True, (10, 20))
    corner(app, origin, False, (110, 70))
    # A dot in the folder's name does not count: only the file's own name is looked at.
    folder = tempfile.mkdtemp(prefix="tintmill.e2e_")
    target = os.path.join(folder, "shot")
    app.click("Copy image to file")
    app.answer_file_dialog(app.wait_file_dialog(), target, select_all=True)
    path = target + ".bmp"  # the default extension
    # The caption tells once the file is written.
    wait_for(lambda: caption(app) == COPY + " \u2014 wrote shot.bmp", 10, "the caption naming the BMP file")
    assert os.path.exists(path)
    with open(path, "rb") as f:
        header = f.read(54)
    assert header[:2] == b"BM"
    assert struct.unpack_from("<iiHH", header, 18) == (100, 50, 1, 24)
    assert image_size(path) == (100, 50)
    assert pixel(path, 0, 0) == pattern_at(10, 20)
    assert pixel(path, 99, 49) == pattern_at(109, 69)
    assert pixel(path, 37, 21) == pattern_at(47, 41)
    assert sorted(os.listdir(folder)) == ["shot.bmp"]
    os.unlink(path)
    os.rmdir(folder)


def a_name_with_two_dots_is_refused_and_nothing_written(app):
    origin = open_copy(app)
    corner(app, origin, True, (10, 20))
    corner(app, origin, False, (110, 70))
    folder = tempfile.mkdtemp(prefix="tintmill_e2e_")
    target = os.path.join(folder, "shot.final.bmp")
    app.click("Copy image to file")
    app.answer_file_dialog(app.wait_file_dialog(), target, select_all=True)
    app.wait_window("Invalid file extension")
    assert app.controls(target), "the message shows the path"
    app.key("Return")
    wait_for(lambda: app.windows() == [COPY], 10, "the message to close")
    assert os.listdir(folder) == []
    os.rmdir(folder)


def cancelling_the_save_writes_nothing(app):
    origin = open_copy(app)
    corner(app, origin, True, (10, 20))
    corner(app, origin, False, (110, 70))
    app.click("Copy image to file")
    app.answer_file_dialog(app.wait_file_dialog(), None)
    wait_for(lambda: app.windows() == [COPY], 10, "the dialog to close")


if __name__ == "__main__":
    main([corners_in_either_order_give_the_same_100_by_50_picture,
          whole_screen_gives_the_full_size,
          saving_writes_a_24_bit_bmp_with_the_same_pixels,
          a_name_with_two_dots_is_refused_and_nothing_written,
          cancelling_the_save_writes_nothing])
