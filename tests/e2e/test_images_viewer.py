"""The viewer page through the real binary: the page is handed to the desktop's opener, every image
in it loads in a browser, and No to the closing question deletes it."""
import os
import shutil
import tempfile
import urllib.parse

# A stub opener first in PATH records what it is handed; the program inherits this environment.
STUB = tempfile.mkdtemp(prefix="tintmill_opener_")
OPENED = os.path.join(STUB, "opened.txt")
with open(os.path.join(STUB, "xdg-open"), "w") as f:
    f.write(f"#!/bin/sh\nprintf '%s\\n' \"$1\" >> '{OPENED}'\n")
os.chmod(os.path.join(STUB, "xdg-open"), 0o755)
os.environ["PATH"] = STUB + ":" + os.environ["PATH"]
os.environ.pop("XDG_CURRENT_DESKTOP", None)
os.environ.pop("BROWSER", None)
# The page goes to the user's cache folder, never beside the program.
os.environ["XDG_CACHE_HOME"] = os.path.join(STUB, "cache")
PAGE = os.path.join(STUB, "cache", "tintmill", "TmxImages.htm")

from browser import natural_sizes  # noqa: E402
from harness import BIN, SOURCE_DIR, Tintmill, main, wait_for  # noqa: E402
from test_images_sizes import answer_dialogs  # noqa: E402

VIEWER = "Display JPEG and GIF images"
MENU = "Tintmill"
FIXTURES = os.path.join(SOURCE_DIR, "tests", "fixtures", "images")
NAMES = ["photo.jpg", "grey.jpg", "anim.gif", "a&b #1.png"]


def natural_widths(page):
    """Each image's natural width once the page has loaded in the browser."""
    return [w for w, _ in natural_sizes(page)]


def page_is_handed_over_and_every_image_loads(app):
    folder = tempfile.mkdtemp(prefix="tintmill_pics_")
    for name, fixture in zip(NAMES, ["jpeg-48x32.jpg", "jpeg-grey.jpg", "gif-small-first.gif", "png-5x3.png"]):
        shutil.copy(os.path.join(FIXTURES, fixture), os.path.join(folder, name))
    page = PAGE

    app.click_tab("Images")
    app.click("View Images")
    app.wait_window(VIEWER)
    # Into the folder first, then all four names at once.
    answer_dialogs(app, lambda: app.click("Select files", window=VIEWER),
                   [folder + "/", " ".join(f'"{n}"' for n in NAMES)])
    wait_for(lambda: os.path.exists(OPENED), 10, "the opener to be started")
    handed = open(OPENED).read().split("\n")[0]
    assert urllib.parse.unquote(urllib.parse.urlparse(handed).path) == page, handed
    text = open(page, "rb").read()
    assert text.count(b"<IMG SRC=") == len(NAMES)
    assert b"a&amp;b %231.png" in text
    widths = natural_widths(page)
    assert len(widths) == len(NAMES) and all(w > 0 for w in widths), widths

    app.click("Quit", window=VIEWER)
    app.wait_window("Save temporary file ?")
    app.click("No", window="Save temporary file ?")
    assert app.wait_exit() == 0
    assert not os.path.exists(page)
    assert not os.path.exists(os.path.join(os.path.dirname(os.path.abspath(BIN)), "TmxImages.htm"))
    shutil.rmtree(folder)


def a_browser_that_cannot_be_started_gets_a_message_naming_the_page(app):
    # The opener fails as xdg-open does when it finds nothing to open the page with.
    stub = os.path.join(STUB, "xdg-open")
    with open(stub) as f:
        working = f.read()
    with open(stub, "w") as f:
        f.write("#!/bin/sh\nexit 3\n")
    try:
        app.click_tab("Images")
        app.click("View Images")
        app.wait_window(VIEWER)
        answer_dialogs(app, lambda: app.click("Select files", window=VIEWER), os.path.join(FIXTURES, "png-5x3.png"))
        app.wait_window("No browser could be started")
        text = "No browser could be started to show the page " + PAGE
        assert app.controls(text, window="No browser could be started"), "the message names the page"
        app.key("Return")
        app.wait_no_window("No browser could be started")
        assert os.path.exists(PAGE)
    finally:
        with open(stub, "w") as f:
            f.write(working)
    app.click("Main menu", window=VIEWER)
    app.wait_window("Save temporary file ?")
    app.click("No", window="Save temporary file ?")
    app.wait_window(MENU)
    assert not os.path.exists(PAGE)


def closing_the_window_asks_too_and_yes_keeps_the_page(app):
    page = PAGE
    app.click_tab("Images")
    app.click("View Images")
    app.wait_window(VIEWER)
    answer_dialogs(app, lambda: app.click("Select files", window=VIEWER), os.path.join(FIXTURES, "png-5x3.png"))
    wait_for(lambda: os.path.exists(page), 10, "the page")
    app.close_window(VIEWER)
    app.wait_window("Save temporary file ?")
    app.click("Yes", window="Save temporary file ?")
    assert app.wait_exit() == 0
    assert os.path.exists(page)
    os.remove(page)
    shutil.rmtree(STUB)


def no_folder_that_can_be_written_is_told_and_nothing_is_opened(app):
    # A program of its own with no cache folder, no runtime folder and no temporary folder
    # that can be written; HOME unset as well, which must not make /.cache at the root.
    app.stop()
    nowhere = {"XDG_CACHE_HOME": "/proc/self/cache", "HOME": "", "XDG_RUNTIME_DIR": "", "TMPDIR": "/proc/self"}
    if os.path.exists(OPENED):
        os.remove(OPENED)
    app = Tintmill(extra_env=nowhere)
    try:
        app.click_tab("Images")
        app.click("View Images")
        app.wait_window(VIEWER)
        answer_dialogs(app, lambda: app.click("Select files", window=VIEWER), os.path.join(FIXTURES, "png-5x3.png"))
        app.wait_window("No images selected")
        text = ("Cannot create temporary file TmxImages.htm in the cache folder, $XDG_RUNTIME_DIR or the "
                "temporary folder")
        assert app.controls(text, window="No images selected"), "the message says no folder can be written"
        app.key("Return")
        app.wait_no_window("No images selected")
        assert not os.path.exists(OPENED)
        assert not os.path.exists("/.cache/tintmill")
        assert not os.path.exists(os.path.join(os.path.dirname(os.path.abspath(BIN)), "TmxImages.htm"))
    finally:
        app.stop()


if __name__ == "__main__":
    main([page_is_handed_over_and_every_image_loads, a_browser_that_cannot_be_started_gets_a_message_naming_the_page,
          closing_the_window_asks_too_and_yes_keeps_the_page,
          no_folder_that_can_be_written_is_told_and_nothing_is_opened])
