"""The web images screen through the real binary: images opened, widths, formats and sizes typed,
Make writes every file with the progress bar full, Copy markup gives the <picture> of what was
written, a failure is told in a message box, and Escape goes back to the menu."""
import os
import re
import shutil
import tempfile

from harness import SOURCE_DIR, clipboard_text, image_size, main, run, wait_for
from test_images_sizes import answer_dialogs

SCREEN = "Web images"
MENU = "Tintmill"
FAILED = "Image set not made"
WEB = os.path.join(SOURCE_DIR, "tests", "fixtures", "images", "web")


def edit_text(app, name):
    t = app.control(name, role="text", window=SCREEN).queryText()
    return t.getText(0, t.characterCount)


def retype(app, name, text):
    app.click(name, role="text", window=SCREEN)
    app.key("ctrl+a")
    app.type(text)
    wait_for(lambda: edit_text(app, name) == text, 10, f"{text!r} in {name}")


def make_writes_the_set_and_copy_gives_its_markup(app):
    work = tempfile.mkdtemp(prefix="tintmill.websets_")
    photo = os.path.join(work, "holiday photo.jpg")
    shutil.copy(os.path.join(WEB, "jpeg-orient6.jpg"), photo)
    out = os.path.join(work, "out")
    os.mkdir(out)

    app.click_tab("Images")
    app.click("Web images")
    app.wait_window(SCREEN)
    app.wait_no_window(MENU)
    answer_dialogs(app, lambda: app.click("Open images", window=SCREEN), photo)
    wait_for(lambda: app.controls("holiday photo.jpg", window=SCREEN) or
             app.controls(photo, window=SCREEN), 10, "the image in the list")
    # A width the program refuses: its message, in a box owned by the screen.
    retype(app, "Widths", "0")
    app.click("Make", window=SCREEN)
    app.wait_window(FAILED, 20)
    app.wait_key_focus(FAILED)
    app.key("Return")
    app.wait_no_window(FAILED)

    retype(app, "Widths", "10,20,30")
    retype(app, "Formats", "webp,jpg")
    retype(app, "Folder", out)
    app.click("Make", window=SCREEN)
    names = sorted(f"holiday photo-{w}.{e}" for w in (10, 20, 24) for e in ("webp", "jpg"))
    wait_for(lambda: sorted(os.listdir(out)) == names, 60, "the set's six files")
    assert image_size(os.path.join(out, "holiday photo-24.jpg")) == (24, 40)
    bar = app.control("Progress", window=SCREEN).queryValue()
    wait_for(lambda: bar.currentValue == bar.maximumValue, 20, "the progress bar full")

    app.click("Copy markup", window=SCREEN)
    markup = wait_for(lambda: (clipboard_text() or "") if "<picture>" in (clipboard_text() or "") else None, 10,
                      "the markup on the clipboard")
    assert re.search(r'<source type="image/webp" srcset="[^"]*holiday%20photo-10\.webp 10w, ', markup), markup
    assert 'width="24" height="40"' in markup and 'sizes="100vw"' in markup, markup

    app.key("Escape")
    app.wait_window(MENU)
    app.wait_no_window(SCREEN)
    shutil.rmtree(work)


if __name__ == "__main__":
    main([make_writes_the_set_and_copy_gives_its_markup])
