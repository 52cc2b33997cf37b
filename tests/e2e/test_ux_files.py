"""Files through the real binary as a new user meets them: each screen's dialogs open where that
screen chose a file last (at first in the pictures folder for images), the caption says what
was written, and the size screen says which kinds of file it measures."""
import os
import shutil
import tempfile

from harness import Tintmill, main, run, wait_for
from test_images_sizes import answer_dialogs

MENU = "Tintmill"
CONVERTER = "Image file converter"
COPY = "Copy Screen"
SIZES = "Find image size"
KINDS = "Tintmill measures JPEG, GIF, PNG, BMP, ICO, EMF, WMF, WebP, AVIF, HEIC, JPEG XL, SVG and APNG files."


def caption(app, title):
    wid = app.wait_window(title)
    return run("xdotool", "getwindowname", str(wid), check=False).stdout.decode().rstrip("\n")


def own_home():
    home = tempfile.mkdtemp(prefix="tintmill_home_")
    os.mkdir(os.path.join(home, "Pictures"))
    return home, {"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config")}


def each_screen_keeps_its_own_folder_and_says_what_it_wrote(first):
    first.stop()
    home, env = own_home()
    work = tempfile.mkdtemp(prefix="tintmill_work_")
    app = Tintmill(extra_env=env)
    try:
        source = os.path.join(work, "photo.bmp")
        run("convert", "-size", "32x16", "gradient:orange-navy", "-type", "TrueColor", source)
        app.open_screen("Images", "File convert", CONVERTER)
        # The output is given by its bare name: it lands where this screen chose its input.
        answer_dialogs(app, lambda: app.click("BMP to JPEG", window=CONVERTER), source, "out")
        wait_for(lambda: os.path.exists(os.path.join(work, "out.jpg")), 10, "out.jpg beside the input")
        assert caption(app, CONVERTER) == CONVERTER + " \u2014 wrote out.jpg"
        wait_for(lambda: caption(app, CONVERTER) == CONVERTER, 6, "the caption to come back")
        # (With no window manager the key focus does not come back after a dialog: a click.)
        app.click("Menu", window=CONVERTER)
        app.wait_window(MENU)

        # The screen copy has chosen nothing yet: its save opens in the pictures folder, not
        # where the converter was.
        app.open_screen("Assorted", "Screen copy", COPY)
        ox, oy = app.window_origin(COPY)
        app.drag(ox + 175, oy + 20, 10, 20)
        app.drag(ox + 175, oy + 65, 110, 70)
        # (The release sets the corner; the click that follows reaches the program after it.)
        answer_dialogs(app, lambda: app.click("Copy image to file", window=COPY), "shot")
        shot = os.path.join(home, "Pictures", "shot.bmp")
        wait_for(lambda: os.path.exists(shot), 10, "shot.bmp in the pictures folder")
        assert caption(app, COPY) == COPY + " \u2014 wrote shot.bmp"
        assert sorted(os.listdir(work)) == ["out.jpg", "photo.bmp"]
        app.click("Main menu", window=COPY)
        app.wait_window(MENU)

        # The converter still opens where it was, though the screen copy chose another folder.
        app.open_screen("Images", "File convert", CONVERTER)
        answer_dialogs(app, lambda: app.click("JPEG to BMP", window=CONVERTER), "out.jpg", "again")
        wait_for(lambda: os.path.exists(os.path.join(work, "again.bmp")), 10, "again.bmp beside out.jpg")
    finally:
        app.stop()
        shutil.rmtree(home)
        shutil.rmtree(work)


def file_dialogs_leave_nothing_in_the_users_config(first):
    """Qt's own dialog would keep its last folder and history in ~/.config/QtProject.conf and
    read them at the next start; Tintmill keeps nothing between runs."""
    first.stop()
    home, env = own_home()
    temp = tempfile.mkdtemp(prefix="tintmill_tmp_")
    env["TMPDIR"] = temp
    work = tempfile.mkdtemp(prefix="tintmill_work_")
    app = Tintmill(extra_env=env)
    try:
        source = os.path.join(work, "photo.bmp")
        run("convert", "-size", "8x8", "xc:orange", "-type", "TrueColor", source)
        app.open_screen("Images", "File convert", CONVERTER)
        # An open dialog cancelled; then an open answered and its save dialog cancelled.
        for typed in ([], [source]):
            answer_dialogs(app, lambda: app.click("BMP to JPEG", window=CONVERTER), *(typed + [None]))
        assert sorted(os.listdir(work)) == ["photo.bmp"]
        # The dialog's settings went to the program's private folder, not the user's.
        assert os.listdir(temp), "no private settings folder under TMPDIR"
        app.click("Menu", window=CONVERTER)
        app.wait_window(MENU)
        # Closed as a user closes it, the program removes its private folder.
        app.close_window(MENU)
        wait_for(lambda: app.proc.poll() is not None, 10, "the program to end")
        assert os.listdir(temp) == [], os.listdir(temp)
        config = os.path.join(home, ".config")
        found = [os.path.join(d, f) for d, _, files in os.walk(config) for f in files]
        assert found == [], found
    finally:
        app.stop()
        shutil.rmtree(home)
        shutil.rmtree(temp)
        shutil.rmtree(work)


def the_size_screen_says_what_it_measures(app):
    work = tempfile.mkdtemp(prefix="tintmill_sizes_")
    try:
        plain = os.path.join(work, "plain")
        with open(plain, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
        app.open_screen("Images", "Image size", SIZES)
        answer_dialogs(app, lambda: app.click("Select file", window=SIZES), plain)
        app.wait_window("Image cannot be determined")
        wait_for(lambda: app.controls(name=plain + "\n" + KINDS), 10, "the file name and what is measured")
        app.key("Return")
        app.wait_no_window("Image cannot be determined")
        assert app.text("edAWidth", window=SIZES) == ""
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main([each_screen_keeps_its_own_folder_and_says_what_it_wrote, file_dialogs_leave_nothing_in_the_users_config, the_size_screen_says_what_it_measures])
