"""What a new user meets first, through the real binary: a refused entry that can be seen, Escape
as every screen's way back to the menu, the first control holding the focus when a screen is
shown, and a click on a scroll-bar track moving the colour by 16."""
import time

import pyatspi
from Xlib import X

from harness import main, wait_for

MENU = "Tintmill"
ALL = "24 bit Colours - 16,777,216 colours"

# Main menu tab, button, the screen's caption and the name of its first control.
SCREENS = [
    ("Colours", "24 Bit Colours", ALL, "sc2ForeRed"),
    ("Colours", "HTML Colours", "HTML colour names", None),
    ("Colours", "Browsers", "Browsers colour palettes", None),
    ("Colours", "Screen picker", "Screen colour picker", None),
    ("Images", "Icons", "32 pixel Icon extraction", "Extract Icons"),
    ("Images", "Image size", "Find image size", "Select file"),
    ("Images", "File convert", "Image file converter", "BMP to JPEG"),
    ("Images", "View Images", "Display JPEG and GIF images", "Select files"),
    ("Assorted", "Special chars.", "Special characters map", None),
    ("Assorted", "Screen copy", "Copy Screen", None),
    ("Assorted", "Create buttons", "Create buttons", None),
]


def focused(app, window):
    """The accessible name of the control that holds the focus in a window, or None."""
    for node in app.controls(window=window):
        try:
            if node.getState().contains(pyatspi.STATE_FOCUSED) and node.getRoleName() not in ("frame", "window"):
                return node.name
        except Exception:
            continue
    return None


def extents(app, name, window):
    e = app.control(name, window=window).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def reddish(app, box):
    """True when a good part of the edit's inside (its frame left out) is a clear red: the
    selected text keeps its own darker highlight."""
    x, y, w, h = box
    raw = app.x.screen().root.get_image(x + 3, y + 3, w - 6, h - 6, X.ZPixmap, 0xFFFFFFFF).data
    red = 0
    for i in range(0, len(raw), 4):
        b, g, r = raw[i], raw[i + 1], raw[i + 2]
        if r > 200 and g < 110 and b < 110:
            red += 1
    return red * 4 > len(raw) // 4


def tooltip_says(app, text):
    return bool(app.controls(name=text))


def go(app, tab, button, caption):
    app.wait_window(MENU)
    app.click_tab(tab)
    app.click(button, window=MENU)
    app.wait_window(caption)
    app.wait_no_window(MENU)


def a_refused_entry_flashes_red_and_says_what_it_accepts(app):
    go(app, "Colours", "24 Bit Colours", ALL)
    box = extents(app, "ed2ForeRedDecimal", ALL)
    app.click("ed2ForeRedDecimal", window=ALL)
    app.key("ctrl+a")
    app.type("300")
    app.key("Tab")
    wait_for(lambda: reddish(app, box), 2, "the red flash of the refused edit")
    wait_for(lambda: tooltip_says(app, "0 to 255"), 5, "the tooltip saying what the edit takes")
    wait_for(lambda: focused(app, ALL) == "ed2ForeRedDecimal", 5, "the focus back in the edit")
    # The flash is short: the edit is its own colour again well within a second.
    wait_for(lambda: not reddish(app, box), 2, "the flash to end")

    # Escape acts as the Menu button: leaving the refused edit refuses again and stays here.
    app.key("Escape")
    wait_for(lambda: reddish(app, box), 2, "a second flash")
    time.sleep(0.5)  # a real wait: the screen must not go to the menu a little later
    # (The tooltip is a window of its own, named after the program: the menu is told by its tabs.)
    assert app.window(ALL) and not app.controls(name="Colours", role="page tab")

    # A six-digit field says its own rule.
    hexbox = extents(app, "ed2ForeHexValue", ALL)
    app.key("ctrl+a")
    app.type("12")
    app.click("ed2ForeHexValue", window=ALL)
    app.key("ctrl+a")
    app.type("1234")
    app.key("Tab")
    wait_for(lambda: reddish(app, hexbox), 2, "the hex value edit's flash")
    wait_for(lambda: tooltip_says(app, "six hexadecimal digits 0-9, A-F (five get a leading 0)"), 5,
             "the hex value's tooltip")
    app.key("ctrl+a")
    app.type("ABCDEF")
    app.key("Escape")
    app.wait_window(MENU)
    app.wait_no_window(ALL)


def escape_leads_back_and_the_first_control_has_the_focus(app):
    for tab, button, caption, first in SCREENS:
        go(app, tab, button, caption)
        if first is not None:
            wait_for(lambda: focused(app, caption) == first, 5, f"{first!r} focused on {caption!r}")
        app.key("Escape")
        app.wait_window(MENU)
        app.wait_no_window(caption)
    # Escape on the main menu does nothing.
    app.key("Escape")
    time.sleep(0.5)  # a real wait: the program must not end a little later
    assert app.window(MENU)
    assert app.proc.poll() is None


def a_track_click_moves_the_colour_by_sixteen(app):
    go(app, "Colours", "24 Bit Colours", ALL)
    x, y, w, h = extents(app, "sc2ForeRed", ALL)
    # Red starts at 255, the thumb at the right end: the track left of it moves down by 16.
    app.click_at(x + w // 3, y + h // 2)
    wait_for(lambda: app.text("ed2ForeRedDecimal", window=ALL) == "239", 5, "red 239")
    app.click_at(x + w // 3, y + h // 2)
    wait_for(lambda: app.text("ed2ForeRedDecimal", window=ALL) == "223", 5, "red 223")
    # Near the end a page step stops at 255: the thumb leaves no track to click there, so the
    # bar's own page key, which takes the same step, shows it.
    app.click("ed2ForeRedDecimal", window=ALL)
    app.key("ctrl+a")
    app.type("250")
    app.key("Tab")
    wait_for(lambda: app.text("ed2ForeHexValue", window=ALL) == "FAFFFF", 5, "red 250")
    app.click_at(x + 8, y + h // 2)
    wait_for(lambda: app.text("ed2ForeRedDecimal", window=ALL) == "249", 5, "red 249 by the arrow")
    app.key("Next")
    wait_for(lambda: app.text("ed2ForeRedDecimal", window=ALL) == "255", 5, "red clamped at 255")


if __name__ == "__main__":
    main([a_refused_entry_flashes_red_and_says_what_it_accepts, escape_leads_back_and_the_first_control_has_the_focus,
          a_track_click_moves_the_colour_by_sixteen])
