"""The icon screen's system list through the real binary on a machine without Windows, and with a
Wine prefix that lacks most of the listed files."""
import os
import shutil
import tempfile
import time

from harness import SOURCE_DIR, Tintmill, main, wait_for

ICONS = "32 pixel Icon extraction"

NO_WINDOWS = "No Windows folder was found. Tintmill looks for a Wine prefix in $WINEPREFIX, else ~/.wine."


def list_items(app, list_name):
    box = app.control(list_name, window=ICONS)
    return [(n.name, n) for n in app._walk(box) if n is not box and n.getRoleName() == "list item"]


def click_item(app, list_name, text):
    node = wait_for(lambda: dict(list_items(app, list_name)).get(text), 10, f"{text!r} in {list_name}")
    app.click_at(*app.centre(node))


def started_with(first, env):
    first.stop()
    return Tintmill(extra_env=env)


def without_a_prefix_a_click_says_so_once(first):
    home = tempfile.mkdtemp(prefix="tintmill_nowine_")
    app = started_with(first, {"HOME": home, "WINEPREFIX": os.path.join(home, "none")})
    try:
        app.open_screen("Images", "Icons", ICONS)
        app.click("List some system icon files - click file to process", window=ICONS)
        click_item(app, "lb8FileList", "Windows\\System\\Shell32.dll")
        app.wait_window("Tintmill")
        wait_for(lambda: app.controls(name=NO_WINDOWS), 10, "the sentence")
        app.key("Return")
        wait_for(lambda: app.windows() == [ICONS], 10, "the message to close and no dialog after it")
        time.sleep(0.5)  # a real wait: no dialog may come up a little after the message
        assert app.windows() == [ICONS], app.windows()
        assert app.controls("lb8FileList", window=ICONS), "the list stays"
    finally:
        app.stop()
        shutil.rmtree(home)


def with_a_prefix_a_missing_file_is_named(first):
    home = tempfile.mkdtemp(prefix="tintmill_wine_")
    prefix = os.path.join(home, "prefix")
    os.makedirs(os.path.join(prefix, "drive_c", "windows", "system"))
    os.makedirs(os.path.join(prefix, "dosdevices"))
    os.symlink("../drive_c", os.path.join(prefix, "dosdevices", "c:"))
    shutil.copy(os.path.join(SOURCE_DIR, "tests", "fixtures", "icons", "five64.cpl"),
                os.path.join(prefix, "drive_c", "windows", "system", "shell32.dll"))
    app = started_with(first, {"HOME": home, "WINEPREFIX": prefix})
    try:
        app.open_screen("Images", "Icons", ICONS)
        app.click("List some system icon files - click file to process", window=ICONS)
        wait_for(lambda: len(list_items(app, "lb8FileList")) == 9, 10, "the nine entries")
        click_item(app, "lb8FileList", "Windows\\System\\Main.cpl")
        app.wait_window("File not found")
        missing = os.path.join(prefix, "dosdevices", "c:", "windows", "system", "Main.cpl")
        wait_for(lambda: [n for n in app.controls(window="File not found")
                          if os.path.normcase(n.name).lower() == missing.lower()], 10, "the missing file's path")
        app.key("Return")
        wait_for(lambda: app.windows() == [ICONS], 10, "the message to close")
        # The file that is there opens as before.
        click_item(app, "lb8FileList", "Windows\\System\\Shell32.dll")
        wait_for(lambda: len(app.windows()) == 2, 10, "the file dialog")
    finally:
        app.stop()
        shutil.rmtree(home)


if __name__ == "__main__":
    main([without_a_prefix_a_click_says_so_once, with_a_prefix_a_missing_file_is_named])
