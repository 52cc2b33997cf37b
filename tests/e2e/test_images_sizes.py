"""The image size screen through the real binary: a PNG chosen by typing its path shows its size,
a GIF holding PNG bytes cannot be determined, a FIFO named x.bmp is refused without a hang, and a
phone photo turned by its EXIF orientation and an AVIF turned by irot show their size as shown,
with a note of the stored size that an upright photo does not get."""
import os
import shutil
import tempfile

from harness import SOURCE_DIR, clipboard_text, main, run, screenshot, wait_for

SIZES = "Find image size"
FIXTURES = os.path.join(SOURCE_DIR, "tests", "fixtures", "images")


def answer_dialogs(app, trigger, *typed):
    """Runs trigger (a click), then answers each file dialog it opens in turn by typing a path
    (or several steps, as a list) and Return, waiting for each dialog to go before the next."""
    before = app.window_ids()
    trigger()
    for answer in typed:
        dialog = app.wait_file_dialog(before)
        app.answer_file_dialog(dialog, answer)


def png_shows_its_size_and_gif_with_png_inside_cannot_be_determined(app):
    app.click_tab("Images")
    app.click("Image size")
    app.wait_window(SIZES)
    png = os.path.join(FIXTURES, "png-70000.png")
    answer_dialogs(app, lambda: app.click("Select file", window=SIZES), png)
    wait_for(lambda: (app.text("edAWidth", window=SIZES), app.text("edAHeight", window=SIZES)) == ("4464", "5"),
             10, "the width and height")

    # By its place this time: the accessibility tree is slow to settle after a dialog has gone.
    answer_dialogs(app, lambda: app.click_client(SIZES, 38, 34), os.path.join(FIXTURES, "png-named.gif"))
    app.wait_window("Image cannot be determined")
    assert app.text("edAWidth", window=SIZES) == ""
    app.wait_key_focus("Image cannot be determined")
    app.key("Return")
    app.wait_no_window("Image cannot be determined")

    # A FIFO named like a bitmap is refused at once, where opening it used to wait for a writer.
    folder = tempfile.mkdtemp(prefix="tintmill-e2e-fifo-")
    fifo = os.path.join(folder, "x.bmp")
    os.mkfifo(fifo)
    try:
        answer_dialogs(app, lambda: app.click_client(SIZES, 38, 34), fifo)
        app.wait_key_focus("Tintmill")
        app.key("Return")
        app.wait_no_window("Tintmill")
        assert app.text("edAFilename", window=SIZES) == fifo
    finally:
        shutil.rmtree(folder)
    app.click("Quit", window=SIZES)
    assert app.wait_exit() == 0


def turned_images_show_their_displayed_size(app):
    app.click_tab("Images")
    app.click("Image size")
    app.wait_window(SIZES)
    designed_height, note_height = 133, 26

    def client_height():
        shape = run("xdotool", "getwindowgeometry", "--shell", str(app.window(SIZES))).stdout.decode()
        return int(dict(line.split("=") for line in shape.split())["HEIGHT"])

    assert client_height() == designed_height
    notes = {"jpeg-orient6.jpg": "Turned by its EXIF orientation (stored 40 \u00d7 24)",
             "avif-irot.avif": "Turned by its orientation (stored 40 \u00d7 24)"}
    for name in ("jpeg-orient6.jpg", "avif-irot.avif"):
        answer_dialogs(app, lambda: app.click_client(SIZES, 38, 34), os.path.join(FIXTURES, "web", name))
        wait_for(lambda: (app.text("edAWidth", window=SIZES), app.text("edAHeight", window=SIZES)) == ("24", "40"),
                 10, f"the displayed size of {name}")
        # The stored size is told under the edits, the screen grown by the note's row.
        app.control(notes[name], window=SIZES)
        wait_for(lambda: client_height() == designed_height + note_height, 10, "the screen grown by the note")
        if name.startswith("jpeg") and os.environ.get("TINTMILL_E2E_SHOTS"):
            screenshot(os.path.join(os.environ["TINTMILL_E2E_SHOTS"], "sizes-turned.png"))
    # "Copy img" gives the markup the displayed size, as a browser lays the image out.
    app.click("Copy img", window=SIZES)
    wait_for(lambda: clipboard_text() == '<img src="avif-irot.avif" width="24" height="40" alt="">', 10, "the markup")
    # An upright photo has no note, and the screen is back at its designed size.
    answer_dialogs(app, lambda: app.click_client(SIZES, 38, 34), os.path.join(FIXTURES, "web", "jpeg-orient1.jpg"))
    wait_for(lambda: (app.text("edAWidth", window=SIZES), app.text("edAHeight", window=SIZES)) == ("40", "24"),
             10, "the size of the upright photo")
    wait_for(lambda: client_height() == designed_height, 10, "the screen at its designed size")
    assert not any(app.controls(name=n, window=SIZES) for n in notes.values())
    app.click("Quit", window=SIZES)
    assert app.wait_exit() == 0


if __name__ == "__main__":
    main([png_shows_its_size_and_gif_with_png_inside_cannot_be_determined, turned_images_show_their_displayed_size])
