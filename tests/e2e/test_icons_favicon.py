"""The favicon set from the screens through the real binary: the icon screen's "Favicon set…" for a
program file's icon and for an SVG dropped on the screen, and the button creator's save dialog's
"Favicon set…" for its picture, each written by tintmill-favicon into the folder chosen in the
folder dialog, the caption saying what was written, and each set passing `tintmill favicon
--check`. Escape closes the folder dialog and writes nothing."""
import os
import shutil
import subprocess
import tempfile

from harness import BIN, SOURCE_DIR, main, run, screenshot, wait_for
from test_buttons_creator import BUTTONS, choose_shape, draw, open_creator
from test_ux_drops import drop

ICONS = "32 pixel Icon extraction"
FOLDER_DIALOG = "Folder for the favicon set"
FIXTURES = os.path.join(SOURCE_DIR, "tests", "fixtures", "icons")
SCRATCH = tempfile.mkdtemp(prefix="tintmill-e2e-favicon-")
os.environ["HOME"] = SCRATCH
BITMAP_SET = "favicon.ico, apple-touch-icon.png, icon-192.png, icon-512.png, icon-mask-512.png and site.webmanifest"


def choose_folder(app, folder, window=ICONS, opens_in=None):
    """Clicks "Favicon set…" and answers the folder dialog with a folder's path, or Escape;
    opens_in: the folder the dialog must show first."""
    before = app.window_ids()
    app.click("Favicon set…", window=window)
    wid = wait_for(lambda: next(iter(app.window_ids() - before), None), 10, "the folder dialog")
    wait_for(lambda: app.window(FOLDER_DIALOG), 10, "the folder dialog's title")
    wait_for(lambda: run("xdotool", "getwindowfocus", check=False).stdout.decode().strip() == str(wid), 10,
             "the folder dialog to have the focus")
    if opens_in is not None:
        wait_for(lambda: app.file_dialog_folder(wid) == opens_in, 10, f"the folder dialog in {opens_in!r}")
    if folder is None:
        app.key("Escape")
    else:
        app.key("ctrl+a")
        app.type(folder)
        app.key("Return")
    wait_for(lambda: wid not in app.window_ids(), 10, "the folder dialog to close")


def written(app, files, folder, screen=ICONS):
    title = f"{screen} \u2014 wrote {files} in {os.path.basename(folder)}"
    wait_for(lambda: title in app.windows(), 120, f"the caption {title!r}")


def checked(folder, may_fail=()):
    """The set passes `tintmill favicon --check`, but for the checks named (judgements of the
    picture itself, not of how the set was made)."""
    p = subprocess.run([BIN, "favicon", "--check", folder], capture_output=True, text=True, timeout=120)
    failed = [line.split()[1] for line in p.stdout.splitlines() if line.split()[:1] == ["fail"]]
    assert failed == list(may_fail), p.stdout + p.stderr
    assert p.returncode == (1 if may_fail else 0), p.stdout + p.stderr


def the_set_of_a_program_files_icon(app):
    app.open_screen("Images", "Icons", ICONS)
    app.click("Extract Icons", window=ICONS)
    dialog = app.wait_file_dialog()
    app.answer_file_dialog(dialog, os.path.join(FIXTURES, "icons64.exe"), select_all=True)
    app.control("sg8Icons32", window=ICONS)
    folder = os.path.join(SCRATCH, "exe-set")
    os.makedirs(folder)
    # Escape leaves the dialog, which opened at home, and writes nothing.
    choose_folder(app, None, opens_in=SCRATCH)
    assert os.listdir(folder) == []
    assert app.windows() == [ICONS], app.windows()
    choose_folder(app, folder)
    written(app, BITMAP_SET, folder)
    checked(folder)
    # The next folder dialog opens in the folder chosen.
    choose_folder(app, None, opens_in=folder)


def the_set_of_a_dropped_svg(app):
    app.open_screen("Images", "Icons", ICONS)
    logo = os.path.join(FIXTURES, "favicon", "logo.svg")
    outcome, _ = drop(app, ICONS, [logo])
    assert outcome == "dropped", outcome
    wait_for(lambda: app.text("ed8FileName", window=ICONS) == logo, 10, "the dropped picture's name")
    folder = os.path.join(SCRATCH, "svg-set")
    os.makedirs(folder)
    choose_folder(app, folder)
    written(app, "favicon.ico, icon.svg, apple-touch-icon.png, icon-192.png, icon-512.png, icon-mask-512.png and "
            "site.webmanifest", folder)
    checked(folder)
    assert open(os.path.join(folder, "icon.svg"), "rb").read() == open(logo, "rb").read()


def the_set_of_a_drawn_button(app):
    open_creator(app)
    choose_shape(app, "Rectangle")
    draw(app, 100, 100, 180, 140, (140, 120))
    before = app.window_ids()
    app.click("Copy image to file", window=BUTTONS)
    save = app.wait_file_dialog(before)
    folder = os.path.join(SCRATCH, "button-set")
    os.makedirs(folder)
    # The save dialog's own "Favicon set…" leads to the folder dialog.
    choose_folder(app, folder, window=run("xdotool", "getwindowname", str(save)).stdout.decode().rstrip("\n"))
    written(app, BITMAP_SET, folder, screen=BUTTONS)
    # The start face, a pale pink, is too light against a light tab, and the check says so.
    checked(folder, may_fail=["contrast-light"])


if __name__ == "__main__":
    try:
        main([the_set_of_a_program_files_icon, the_set_of_a_dropped_svg, the_set_of_a_drawn_button])
    finally:
        shutil.rmtree(SCRATCH, ignore_errors=True)
