"""The colour screens through the real binary: the typical road from the main menu through the
HTML colour names to the 24-bit screen, a palette choice copied from the browser palettes, and a
CSS colour pasted through the real clipboard."""

import time

from harness import clipboard_text, main, set_clipboard_text, wait_for

MENU = "Tintmill"
ALL = "24 bit Colours - 16,777,216 colours"
NAMES = "HTML colour names"
PALETTES = "Browsers colour palettes"


def the_road_of_a_typical_request(app):
    app.click_tab("Colours")
    app.click("HTML Colours")
    app.wait_window(NAMES)
    app.wait_no_window(MENU)
    app.wait_ready(NAMES)
    # "red" is cell 61: row 6, column 0 of the patch grid.
    app.click_client(NAMES, 325, 15 + 29 * 6 + 10)
    wait_for(lambda: app.text("ed3ForeName", window=NAMES) == "red", 10, "red as the foreground")
    app.click("24 bit colours", window=NAMES)
    app.wait_window(ALL)
    app.wait_no_window(NAMES)
    app.wait_ready(ALL)
    set_clipboard_text("before")
    app.click("Copy foreground value to clipboard", window=ALL)
    wait_for(lambda: clipboard_text() == "FF0000", 10, "FF0000 on the clipboard")
    # One step left on the red bar's arrow: red 255 becomes 254.
    bar = app.control("sc2ForeRed", window=ALL)
    e = bar.queryComponent().getExtents(0)
    app.click_at(e.x + 4, e.y + e.height // 2)
    wait_for(lambda: app.text("ed2ForeHexValue", window=ALL) == "FE0000", 10, "the new value")
    app.click("Copy foreground value to clipboard", window=ALL)
    wait_for(lambda: clipboard_text() == "FE0000", 10, "FE0000 on the clipboard")


def a_right_click_on_a_palette_cell_then_copy(app):
    app.click_tab("Colours")
    app.click("Browsers")
    app.wait_window(PALETTES)
    app.wait_ready(PALETTES)
    app.click_client(PALETTES, 360, 80, button=3)
    wait_for(lambda: app.text("ed5Back", window=PALETTES) == "330099", 10, "330099 as the background")
    set_clipboard_text("before")
    app.click("Copy background value to clipboard", window=PALETTES)
    wait_for(lambda: clipboard_text() == "330099", 10, "330099 on the clipboard")


def an_oklch_value_pasted_into_the_24_bit_screen(app):
    app.click_tab("Colours")
    app.click("24 Bit Colours")
    app.wait_window(ALL)
    app.wait_ready(ALL)
    # Out of sRGB: it comes in mapped, and the edit says so.
    set_clipboard_text("oklch(70% 0.4 150)")
    app.click("ed2ForeHexValue", window=ALL)
    app.key("ctrl+v")
    wait_for(lambda: app.text("ed2ForeHexValue", window=ALL) == "00C248", 10, "00C248 from the paste")
    wait_for(lambda: app.text("ed2ForeRedDecimal", window=ALL) == "0", 10, "the components follow")
    assert app.text("ed2ForeGreenDecimal", window=ALL) == "194"
    # A value no browser takes changes nothing.
    set_clipboard_text("oklch(70% banana)")
    app.key("ctrl+v")
    time.sleep(0.3)
    assert app.text("ed2ForeHexValue", window=ALL) == "00C248"
    # Leaving the edit keeps what the paste set.
    app.click("ed2BackHexValue", window=ALL)
    app.click("Copy foreground value to clipboard", window=ALL)
    wait_for(lambda: clipboard_text() == "00C248", 10, "00C248 on the clipboard")


def closing_the_names_screen_ends_the_program(app):
    app.click_tab("Colours")
    app.click("HTML Colours")
    app.wait_window(NAMES)
    app.close_window(NAMES)
    assert app.wait_exit() == 0


if __name__ == "__main__":
    main([the_road_of_a_typical_request, a_right_click_on_a_palette_cell_then_copy,
          an_oklch_value_pasted_into_the_24_bit_screen, closing_the_names_screen_ends_the_program])
