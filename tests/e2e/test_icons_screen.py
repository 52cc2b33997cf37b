"""The icon screen through the real binary: a file opened in the dialog, a column copied, the
folder search and the system list through a Wine prefix, an icon button and an icon file."""
import os
import shutil
import tempfile

from harness import SOURCE_DIR, clipboard_image, image_size, main, pixel, screenshot, set_clipboard_text, wait_for

ICONS = "32 pixel Icon extraction"
FIXTURES = os.path.join(SOURCE_DIR, "tests", "fixtures", "icons")

# A Wine prefix with the fixtures on its C: drive, under names of the system list.
SCRATCH = tempfile.mkdtemp(prefix="tintmill-e2e-icons-")
PREFIX = os.path.join(SCRATCH, "prefix")
DRIVE_C = os.path.join(PREFIX, "drive_c")
os.makedirs(os.path.join(DRIVE_C, "windows", "system"))
os.makedirs(os.path.join(PREFIX, "dosdevices"))
os.symlink("../drive_c", os.path.join(PREFIX, "dosdevices", "c:"))
for name, target in [("icons64.exe", "icons64.exe"), ("five64.cpl", "SETUP.EXE"), ("library16.icl", "lib16.icl"),
                     ("bits4.ico", "readme.txt"), ("bits1.ico", "mydll")]:
    shutil.copy(os.path.join(FIXTURES, name), os.path.join(DRIVE_C, target))
shutil.copy(os.path.join(FIXTURES, "five64.cpl"), os.path.join(DRIVE_C, "windows", "system", "shell32.dll"))
os.environ["WINEPREFIX"] = PREFIX
os.environ["HOME"] = SCRATCH


def confirm_file_dialog(app, path=None):
    """Types a path into the file dialog (or keeps its preset) and confirms it."""
    dialog = app.wait_file_dialog()
    if path is not None:
        app.answer_file_dialog(dialog, path, select_all=True)
        return
    edit = wait_for(lambda: app.file_dialog_edit(dialog), 10, "the file dialog's name edit to have the focus")
    wait_for(lambda: edit.queryText().characterCount > 0, 10, "the preset name in the file dialog")
    app.key("Return")
    wait_for(lambda: dialog not in app.window_ids(), 10, "the dialog to close")


def open_fixture(app, path):
    app.click("Extract Icons", window=ICONS)
    confirm_file_dialog(app, path)
    # The name is shown in the same step that lists the file's icons.
    wait_for(lambda: os.path.realpath(app.text("ed8FileName", window=ICONS)) == os.path.realpath(path), 10,
             "the file's name on the screen")
    app.control("sg8Icons32", window=ICONS)


def list_items(app, list_name):
    """The items of one list box, as (name, node)."""
    box = app.control(list_name, window=ICONS)
    return [(n.name, n) for n in app._walk(box) if n is not box and n.getRoleName() == "list item"]


def click_item(app, list_name, text):
    node = wait_for(lambda: dict(list_items(app, list_name)).get(text), 10, f"{text!r} in {list_name}")
    app.click_at(*app.centre(node))


def show_button(app):
    """Clicks the button panel, which draws the whole button beside it; returns once the screen
    shows it there (its outer bevel's light corner)."""
    e = app.control("pa8IconButton", window=ICONS).queryComponent().getExtents(0)
    app.click("pa8IconButton", window=ICONS)
    shot = os.path.join(SCRATCH, "screen.png")
    wait_for(lambda: (screenshot(shot), pixel(shot, e.x + 60, e.y))[1] == (255, 255, 255), 10,
             "the button drawn beside its panel")


def rgb_near(a, b, tolerance=2):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


# Icon 4 of icons64.exe is the 32-bit fixture: colour (255 - 8x, 8y, 0), a transparent 8 x 8
# corner, half alpha from row 28.
def icon4(x, y):
    return (255 - 8 * x, 8 * y, 0)


def column_four_is_copied_on_white(app):
    app.open_screen("Images", "Icons", ICONS)
    open_fixture(app, os.path.join(DRIVE_C, "icons64.exe"))
    grid = app.control("sg8Icons32", window=ICONS)
    e = grid.queryComponent().getExtents(0)
    # Frame 2, then cells of 32 and a line of 1: column 4 starts at 2 + 4 * 33.
    app.click_at(e.x + 2 + 4 * 33 + 8, e.y + 2 + 16)
    set_clipboard_text("before")
    app.click("Copy image to clipboard", window=ICONS)
    shot = os.path.join(SCRATCH, "copy.png")
    wait_for(lambda: clipboard_image(shot), 10, "a picture on the clipboard")
    assert image_size(shot) == (32, 32), image_size(shot)
    assert pixel(shot, 2, 2) == (255, 255, 255), pixel(shot, 2, 2)
    assert pixel(shot, 20, 20) == icon4(20, 20), pixel(shot, 20, 20)
    half = tuple((c * 128 + 255 * 127) // 255 for c in icon4(10, 30))
    assert rgb_near(pixel(shot, 10, 30), half), (pixel(shot, 10, 30), half)


def folder_search_lists_the_entries(app):
    app.open_screen("Images", "Icons", ICONS)
    app.click("Find files containing icons in a folder", window=ICONS)
    # The search starts at home; the drive chooser leads to the Wine drive by its letter.
    folders = app.control("dl8Folders", window=ICONS)
    wait_for(lambda: folders.description == SCRATCH, 10, "the home folder as the folder list's description")
    before = app.window_ids()
    app.click_at(*app.centre(app.controls(role="combo box", window=ICONS)[0]))
    wait_for(lambda: app.window_ids() - before, 10, "the drive chooser's list")
    app.type("C")
    app.key("Return")
    wait_for(lambda: os.path.realpath(folders.description) == os.path.realpath(DRIVE_C), 10, "the C: drive's folder")
    app.click("Find files", window=ICONS)
    found = wait_for(lambda: [name for name, _ in list_items(app, "lb8Found")], 15, "search results")
    assert sorted(found) == sorted(["   9  icons64.exe", "   5  SETUP.EXE", "   3  lib16.icl", "   1  mydll"]), found
    # A click on an entry opens the dialog on that file; confirming lists its icons.
    if os.environ.get("TINTMILL_E2E_SHOTS"):
        from harness import screenshot
        screenshot(os.path.join(os.environ["TINTMILL_E2E_SHOTS"], "icons-search.png"))
    click_item(app, "lb8Found", "   3  lib16.icl")
    confirm_file_dialog(app)
    edit = wait_for(lambda: app.text("ed8FileName", window=ICONS), 10, "the file name")
    assert os.path.realpath(edit) == os.path.realpath(os.path.join(DRIVE_C, "lib16.icl")), edit


def system_list_resolves_through_the_wine_prefix(app):
    app.open_screen("Images", "Icons", ICONS)
    app.click("List some system icon files - click file to process", window=ICONS)
    click_item(app, "lb8FileList", "Windows\\System\\Shell32.dll")
    confirm_file_dialog(app)
    edit = wait_for(lambda: app.text("ed8FileName", window=ICONS), 10, "the file name")
    assert os.path.realpath(edit) == os.path.realpath(os.path.join(DRIVE_C, "windows", "system", "shell32.dll")), edit


def icon_button_with_bevel_4_and_border_3(app):
    app.open_screen("Images", "Icons", ICONS)
    open_fixture(app, os.path.join(DRIVE_C, "icons64.exe"))
    grid = app.control("sg8Icons32", window=ICONS)
    e = grid.queryComponent().getExtents(0)
    app.click_at(e.x + 2 + 4 * 33 + 8, e.y + 2 + 16)
    app.click("Make button", window=ICONS)
    app.click("Select bevel width", window=ICONS)
    click_item(app, "lb8Size", "4")
    app.click("Select border width", window=ICONS)
    click_item(app, "lb8Border", "3")
    show_button(app)
    set_clipboard_text("before")
    app.click("Copy icon button to clipboard", window=ICONS)
    shot = os.path.join(SCRATCH, "button.png")
    wait_for(lambda: clipboard_image(shot), 10, "a picture on the clipboard")
    assert image_size(shot) == (54, 54), image_size(shot)
    assert pixel(shot, 0, 0) == (255, 255, 255), pixel(shot, 0, 0)        # outer bevel highlight
    assert pixel(shot, 53, 53) == (128, 128, 128), pixel(shot, 53, 53)    # outer bevel shadow
    assert pixel(shot, 11 + 2, 11 + 2) == (192, 192, 192), pixel(shot, 13, 13)  # face through the icon
    assert pixel(shot, 11 + 20, 11 + 20) == icon4(20, 20), pixel(shot, 31, 31)
    if os.environ.get("TINTMILL_E2E_SHOTS"):
        from harness import screenshot
        screenshot(os.path.join(os.environ["TINTMILL_E2E_SHOTS"], "icons-button.png"))


def the_face_colour_is_borrowed_from_the_24_bit_screen(app):
    all_colours = "24 bit Colours - 16,777,216 colours"
    app.open_screen("Images", "Icons", ICONS)
    open_fixture(app, os.path.join(DRIVE_C, "icons64.exe"))
    app.click("Make button", window=ICONS)
    app.click("Select colour from 24 bit colours", window=ICONS)
    app.wait_window(all_colours)
    app.wait_no_window(ICONS)
    app.wait_ready(all_colours)
    app.click("ed2ForeHexValue", window=all_colours)
    app.key("ctrl+a")
    app.type("FF8000")
    app.key("Tab")
    wait_for(lambda: app.text("ed2ForeHexValue", window=all_colours) == "FF8000", 10, "FF8000 typed")
    app.click("Return", window=all_colours)
    app.wait_window(ICONS)
    app.wait_ready(ICONS)
    show_button(app)
    set_clipboard_text("before")
    app.click("Copy icon button to clipboard", window=ICONS)
    shot = os.path.join(SCRATCH, "orange.png")
    wait_for(lambda: clipboard_image(shot), 10, "a picture on the clipboard")
    assert image_size(shot) == (36, 36), image_size(shot)
    assert pixel(shot, 2 + 3, 2 + 3) == (255, 128, 0), pixel(shot, 5, 5)  # the face through the icon


def saving_an_icon_writes_766_bytes(app):
    app.open_screen("Images", "Icons", ICONS)
    open_fixture(app, os.path.join(DRIVE_C, "icons64.exe"))
    target = os.path.join(SCRATCH, "saved")
    app.click("Copy icon to a file", window=ICONS)
    confirm_file_dialog(app, target)
    wait_for(lambda: os.path.exists(target + ".ico"), 10, "the icon file")
    assert os.path.getsize(target + ".ico") == 766


if __name__ == "__main__":
    try:
        main([column_four_is_copied_on_white, folder_search_lists_the_entries,
              system_list_resolves_through_the_wine_prefix, icon_button_with_bevel_4_and_border_3,
              the_face_colour_is_borrowed_from_the_24_bit_screen, saving_an_icon_writes_766_bytes])
    finally:
        shutil.rmtree(SCRATCH, ignore_errors=True)
