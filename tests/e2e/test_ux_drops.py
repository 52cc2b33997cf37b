"""Files dropped on the size, icon, converter and viewer screens through a real drag (XDND): a
small drag source the test starts is pressed and dragged with xdotool onto the screen, as a
file manager's icon would be."""
import os
import shutil
import subprocess
import tempfile
import time

from harness import SOURCE_DIR, main, run, wait_for

SIZES = "Find image size"
ICONS = "32 pixel Icon extraction"
CONVERTER = "Image file converter"
VIEWER = "Display JPEG and GIF images"
ALL = "24 bit Colours - 16,777,216 colours"
IMAGES = os.path.join(SOURCE_DIR, "tests", "fixtures", "images")
DRAG_SOURCE = os.environ.get("TINTMILL_DRAG_SOURCE", "build/tests/e2e/tintmill_drag_source")


def drop(app, title, items, text=False, at=(100, 12)):
    """Drags the items from a fresh drag source onto a point of a screen's client area and lets
    go; gives what the source saw ("dropped" or "ignored") and how long the drop took."""
    args = [DRAG_SOURCE] + (["--text"] if text else []) + list(items)
    source = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    try:
        wid = wait_for(lambda: run("xdotool", "search", "--onlyvisible", "--pid", str(source.pid),
                                   check=False).stdout.split(), 10, "the drag source")[0]
        # Kept: nothing tells from outside when the source is ready for the press that starts
        # its drag.
        time.sleep(0.3)
        geo = dict(line.split("=") for line in run("xdotool", "getwindowgeometry", "--shell", wid).stdout.decode().split())
        sx, sy = int(geo["X"]) + 40, int(geo["Y"]) + 30
        ox, oy = app.window_origin(title)
        tx, ty = ox + at[0], oy + at[1]
        run("xdotool", "mousemove", "--sync", str(sx), str(sy))
        run("xdotool", "mousedown", "1")
        for i in range(1, 13):
            run("xdotool", "mousemove", str(sx + (tx - sx) * i // 12), str(sy + (ty - sy) * i // 12))
            time.sleep(0.05)  # a hand's pace: each step a position of the drag of its own
        # Kept: the target answers the last position with its status, which nothing here can
        # see; a release before that answer drops on nothing.
        time.sleep(0.3)
        started = time.time()
        run("xdotool", "mouseup", "1")
        outcome = source.stdout.readline().decode().strip()
        return outcome, time.time() - started
    finally:
        try:
            source.wait(10)
        except subprocess.TimeoutExpired:
            source.kill()
            source.wait()


def close_message(app, caption, text=None):
    app.wait_window(caption)
    if text is not None:
        wait_for(lambda: app.controls(name=text), 10, f"the text {text!r}")
    app.click("OK", window=caption)
    app.wait_no_window(caption)


def the_size_screen_measures_a_dropped_image(app):
    app.open_screen("Images", "Image size", SIZES)
    png = os.path.join(IMAGES, "png-5x3.png")
    outcome, took = drop(app, SIZES, [png])
    assert outcome == "dropped", outcome
    assert took < 2, took  # the drag source is not kept waiting
    wait_for(lambda: (app.text("edAWidth", window=SIZES), app.text("edAHeight", window=SIZES)) == ("5", "3"),
             10, "5 by 3")
    assert app.text("edAFilename", window=SIZES) == png

    # Text is not taken; the screen stays as it was.
    outcome, _ = drop(app, SIZES, ["some words"], text=True)
    assert outcome == "ignored", outcome
    assert app.text("edAWidth", window=SIZES) == "5"

    # Two files at once, and a folder, get a message as through the dialog.
    outcome, _ = drop(app, SIZES, [png, os.path.join(IMAGES, "jpeg-1x1.jpg")])
    close_message(app, "Tintmill", "2 files were dropped. Drop one file at a time.")
    folder = tempfile.mkdtemp(prefix="tintmill_drop_") + "/pics.png"
    os.mkdir(folder)
    drop(app, SIZES, [folder])
    close_message(app, "Tintmill", f"Cannot open file {folder}")
    assert app.text("edAWidth", window=SIZES) == ""
    shutil.rmtree(os.path.dirname(folder))

    # A message box shown after a drop does not hold the drag source either.
    outcome, took = drop(app, SIZES, [os.path.join(IMAGES, "make-fixtures.py")])
    assert outcome == "dropped" and took < 2, (outcome, took)
    close_message(app, "Image cannot be determined")


def the_icon_screen_lists_a_dropped_file(app):
    app.open_screen("Images", "Icons", ICONS)
    exe = os.path.join(SOURCE_DIR, "tests", "fixtures", "icons", "icons64.exe")
    outcome, _ = drop(app, ICONS, [exe])
    assert outcome == "dropped", outcome
    app.control("sg8Icons32", window=ICONS)
    wait_for(lambda: app.text("ed8FileName", window=ICONS) == exe, 10, "the dropped file's name")
    # A file without icons gets the dialog's message.
    drop(app, ICONS, [os.path.join(IMAGES, "jpeg-48x32.jpg")])
    close_message(app, "No icons in file")


def the_converter_asks_only_for_the_output(app):
    work = tempfile.mkdtemp(prefix="tintmill_dropconv_")
    try:
        source = os.path.join(work, "photo.bmp")
        run("convert", "-size", "24x8", "gradient:red-blue", "-type", "TrueColor", source)
        app.open_screen("Images", "File convert", CONVERTER)
        before = app.window_ids()
        drop(app, CONVERTER, [source])
        app.answer_file_dialog(app.wait_file_dialog(before), os.path.join(work, "photo.jpg"))
        wait_for(lambda: os.path.exists(os.path.join(work, "photo.jpg")), 10, "the JPEG")
        # Anything but a BMP or JPEG is ignored.
        drop(app, CONVERTER, [os.path.join(IMAGES, "png-5x3.png")])
        time.sleep(0.5)  # a real wait: no dialog may come up a little after the drop
        assert [w for w in app.windows() if not w.startswith(CONVERTER)] == [], app.windows()
    finally:
        shutil.rmtree(work)


def a_colour_dropped_on_a_hex_value_is_a_paste(app):
    app.open_screen("Colours", "24 Bit Colours", ALL)
    x, y = app.centre(app.control("ed2ForeHexValue", window=ALL))
    ox, oy = app.window_origin(ALL)
    # Out of sRGB: it comes in mapped, as pasted.
    outcome, took = drop(app, ALL, ["oklch(70% 0.4 150)"], text=True, at=(x - ox, y - oy))
    assert outcome == "dropped" and took < 2, (outcome, took)
    wait_for(lambda: app.text("ed2ForeHexValue", window=ALL) == "00C248", 10, "00C248 from the drop")
    wait_for(lambda: app.text("ed2ForeGreenDecimal", window=ALL) == "194", 10, "the components follow")
    # A value no browser takes changes nothing.
    drop(app, ALL, ["oklch(70% banana)"], text=True, at=(x - ox, y - oy))
    time.sleep(0.3)  # a real wait: nothing may change a little after the drop
    assert app.text("ed2ForeHexValue", window=ALL) == "00C248"


def the_viewer_makes_the_page_of_dropped_images(app):
    stub = tempfile.mkdtemp(prefix="tintmill_dropview_")
    opened = os.path.join(stub, "opened.txt")
    with open(os.path.join(stub, "xdg-open"), "w") as f:
        f.write(f"#!/bin/sh\nprintf '%s\\n' \"$1\" >> '{opened}'\n")
    os.chmod(os.path.join(stub, "xdg-open"), 0o755)
    first = app
    first.stop()
    from harness import Tintmill
    app = Tintmill(extra_env={"PATH": stub + ":" + os.environ["PATH"], "XDG_CACHE_HOME": os.path.join(stub, "cache"),
                              "BROWSER": "", "XDG_CURRENT_DESKTOP": ""})
    try:
        app.open_screen("Images", "View Images", VIEWER)
        drop(app, VIEWER, [os.path.join(IMAGES, "png-5x3.png"), os.path.join(IMAGES, "jpeg-48x32.jpg")])
        wait_for(lambda: os.path.exists(opened), 10, "the page handed to the opener")
        page = open(os.path.join(stub, "cache", "tintmill", "TmxImages.htm"), "rb").read()
        assert page.count(b"<IMG SRC=") == 2, page
        assert b"Width 48" in page and b"Width 5 " in page
    finally:
        app.stop()
        shutil.rmtree(stub)


if __name__ == "__main__":
    main([the_size_screen_measures_a_dropped_image, the_icon_screen_lists_a_dropped_file,
          the_converter_asks_only_for_the_output, a_colour_dropped_on_a_hex_value_is_a_paste,
          the_viewer_makes_the_page_of_dropped_images])
