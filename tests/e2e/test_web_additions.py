"""What the screens gained for web authors, through the real binary as a user drives it: the
format menus of the colour copy buttons and the contrast label, the character search of the
special characters map, and the image size screen's "Copy img"."""
import os

from harness import SOURCE_DIR, clipboard_text, main, run, set_clipboard_text, wait_for
from test_images_sizes import answer_dialogs

ALL = "24 bit Colours - 16,777,216 colours"
NAMES = "HTML colour names"
PALETTES = "Browsers colour palettes"
PICKER = "Screen colour picker"
SPECIAL = "Special characters map"
SIZES = "Find image size"


def window_ids(app):
    out = run("xdotool", "search", "--onlyvisible", "--pid", str(app.proc.pid), check=False).stdout.decode()
    return set(out.split())


def choose_from_menu(app, control, index, item, window, role=None):
    """Right-clicks a control, goes down the menu that opens to its item `index` (from 0) with
    the arrow key and takes it with Return; the clipboard then holds the item's value."""
    set_clipboard_text("before")
    before = window_ids(app)
    app.click(control, role=role, window=window, button=3)
    menu = wait_for(lambda: next(iter(window_ids(app) - before), None), 10, "the menu")
    app.key(*(["Down"] * (index + 1)), "Return")
    wait_for(lambda: menu not in window_ids(app), 10, "the menu to close")
    wait_for(lambda: clipboard_text() == item, 10, f"{item!r} on the clipboard")


def colour_copy_buttons_offer_every_format(app):
    app.click_tab("Colours")
    app.click("24 Bit Colours")
    app.wait_window(ALL)
    # White on black at start, then a grey background typed in: the label follows every change.
    label = app.control("Contrast 21.00:1 AAA", window=ALL)
    assert label.getRoleName() == "label"
    app.click("ed2BackHexValue", window=ALL)
    app.key("ctrl+a")
    app.type("777777")
    app.key("Tab")
    app.control("Contrast 4.47:1 AA large", window=ALL)
    # White offers #ffffff, FFFFFF, #fff, rgb(), hsl(), hwb(), oklch() and white.
    choose_from_menu(app, "Copy foreground value to clipboard", 3, "rgb(255 255 255)", ALL)
    choose_from_menu(app, "Copy background value to clipboard", 4, "hsl(0 0% 47%)", ALL)
    # The left click still copies the six digits.
    app.click("Copy background value to clipboard", window=ALL)
    wait_for(lambda: clipboard_text() == "777777", 10, "777777 on the clipboard")

    app.click("HTML ", window=ALL)
    app.wait_window(NAMES)
    app.wait_ready(NAMES)
    app.click_client(NAMES, 325, 15 + 29 * 6 + 10)  # "red"
    wait_for(lambda: app.text("ed3ForeName", window=NAMES) == "red", 10, "red as the foreground")
    choose_from_menu(app, "Copy foreground hex. value to clipboard", 6, "oklch(62.80% 0.2577 29.23)", NAMES)
    choose_from_menu(app, "Copy foreground name to clipboard", 2, "#f00", NAMES)

    app.click("Browsers", window=NAMES)
    app.wait_window(PALETTES)
    app.wait_ready(PALETTES)
    app.click_client(PALETTES, 360, 80, button=3)
    wait_for(lambda: app.text("ed5Back", window=PALETTES) == "330099", 10, "330099 as the background")
    choose_from_menu(app, "Copy background value to clipboard", 5, "hwb(260 0% 40%)", PALETTES)

    app.click("Screen", window=PALETTES)
    app.wait_window(PICKER)
    app.wait_ready(PICKER)
    hex_value = app.text("ed6Hexval", window=PICKER)
    choose_from_menu(app, "Copy foreground value to clipboard", 0, "#" + hex_value.lower(), PICKER)


def characters_beyond_latin1_are_found_and_copied(app):
    app.click_tab("Assorted")
    app.click("Special chars.")
    app.wait_window(SPECIAL)
    app.click("Find character", role="text", window=SPECIAL)
    app.type("eacute")
    item = app.control("é  &eacute;  LATIN SMALL LETTER E WITH ACUTE", role="list item", window=SPECIAL)
    set_clipboard_text("before")
    app.click_at(*app.centre(item))
    wait_for(lambda: clipboard_text() == "&eacute;", 10, "&eacute; on the clipboard")
    # The menu offers the character, &#n; and &#xH;.
    choose_from_menu(app, item.name, 2, "&#xE9;", SPECIAL, role="list item")
    choose_from_menu(app, item.name, 0, "é", SPECIAL, role="list item")
    # Words of the Unicode name, and a name of two code points.
    app.click("Find character", role="text", window=SPECIAL)
    app.key("ctrl+a")
    app.type("leftwards arrow")
    app.control("←  &LeftArrow; &ShortLeftArrow; &larr; &leftarrow; &slarr;  LEFTWARDS ARROW", role="list item",
                window=SPECIAL)
    app.click("Find character", role="text", window=SPECIAL)
    app.key("ctrl+a")
    app.type("&fjlig;")
    fj = app.control("fj  &fjlig;  LATIN SMALL LETTER F + LATIN SMALL LETTER J", role="list item", window=SPECIAL)
    choose_from_menu(app, fj.name, 1, "&#102;&#106;", SPECIAL, role="list item")
    # The Latin-1 grid and its copies are as they were.
    app.click_client(SPECIAL, 140, 110)
    wait_for(lambda: app.text("ed7Name", window=SPECIAL) == "&copy", 10, "&copy in the name edit")


def copy_img_copies_the_markup_of_the_measured_file(app):
    app.click_tab("Images")
    app.click("Image size")
    app.wait_window(SIZES)
    png = os.path.join(SOURCE_DIR, "tests", "fixtures", "images", "png-5x3.png")
    answer_dialogs(app, lambda: app.click("Select file", window=SIZES), png)
    wait_for(lambda: app.text("edAWidth", window=SIZES) == "5", 10, "the width")
    set_clipboard_text("before")
    app.click("Copy img", window=SIZES)
    wait_for(lambda: clipboard_text() == '<img src="png-5x3.png" width="5" height="3" alt="">', 10, "the markup")


if __name__ == "__main__":
    main([colour_copy_buttons_offer_every_format, characters_beyond_latin1_are_found_and_copied,
          copy_img_copies_the_markup_of_the_measured_file])
