"""The main menu through the real binary: start-up, the quick pickers, navigation, ending."""
import time

from harness import clipboard_text, main, set_clipboard_text, wait_for
import pyatspi  # noqa: E402  (after the harness has put the test on its own session bus)

MENU = "Tintmill"


def dialog_title(app):
    return next(t for t in app.windows() if t != MENU)


def only_the_main_menu_is_mapped_after_start(app):
    # A real wait: no other window may come up a little after the menu, so give one the time.
    time.sleep(0.5)
    assert app.windows() == [MENU], app.windows()
    assert app.control(" About Tintmill", role="page tab")
    assert app.controls("Constructive comments welcome")


def quick_colour_cancelled_at_once_copies_black(app):
    set_clipboard_text("before")
    app.click_tab("Colours")
    app.click("Quick Colour")
    wait_for(lambda: len(app.windows()) == 2, 10, "the colour dialog")
    app.wait_active(dialog_title(app))
    app.key("Escape")
    wait_for(lambda: clipboard_text() == "$000000", 10, "$000000 on the clipboard")


def quick_font_copies_the_chosen_name(app):
    app.click_tab("Assorted")
    app.click("Quick font")
    wait_for(lambda: len(app.windows()) == 2, 10, "the font dialog")
    # The family field has the focus: type a family and confirm once it shows that family.
    dialog = app.wait_active(dialog_title(app))
    family = next(dialog.getChildAtIndex(i) for i in range(dialog.childCount)
                  if dialog.getChildAtIndex(i).getRoleName() == "text")
    wait_for(lambda: family.getState().contains(pyatspi.STATE_FOCUSED), 10, "the focus in the family field")
    app.key("ctrl+a")
    app.type("Liberation Serif")
    wait_for(lambda: family.queryText().getText(0, -1) == "Liberation Serif", 10, "the family typed")
    app.key("Return")
    wait_for(lambda: clipboard_text() == "Liberation Serif", 10, "the font name on the clipboard")


def quick_font_cancelled_leaves_the_clipboard(app):
    set_clipboard_text("keep me")
    app.click_tab("Assorted")
    app.click("Quick font")
    wait_for(lambda: len(app.windows()) == 2, 10, "the font dialog")
    app.wait_active(dialog_title(app))
    app.key("Escape")
    wait_for(lambda: app.windows() == [MENU], 10, "the dialog to close")
    assert clipboard_text() == "keep me"


def navigation_shows_the_target_then_hides_the_menu(app):
    app.click_tab("Images")
    app.click("Image size")
    app.wait_window("Find image size")
    app.wait_no_window(MENU)
    assert app.windows() == ["Find image size"]


def going_to_a_screen_and_back_lands_on_the_tab_left(app):
    app.click_tab("Colours")
    app.click("24 Bit Colours")
    title = "24 bit Colours - 16,777,216 colours"
    app.wait_window(title)
    app.wait_no_window(MENU)
    app.click("Menu", window=title)
    app.wait_window(MENU)
    app.wait_no_window(title)
    # Only the Colours page shows its Quick Colour button.
    assert app.control("Quick Colour", timeout=5)
    assert not app.controls("Constructive comments welcome")


def quit_ends_the_program_with_status_zero(app):
    app.click("Quit")
    assert app.wait_exit() == 0


def closing_the_shown_window_ends_the_program(app):
    app.click_tab("Assorted")
    app.click("Special chars.")
    app.wait_window("Special characters map")
    app.wait_no_window(MENU)
    app.close_window("Special characters map")
    assert app.wait_exit() == 0


if __name__ == "__main__":
    main([
        only_the_main_menu_is_mapped_after_start,
        quick_colour_cancelled_at_once_copies_black,
        quick_font_copies_the_chosen_name,
        quick_font_cancelled_leaves_the_clipboard,
        navigation_shows_the_target_then_hides_the_menu,
        going_to_a_screen_and_back_lands_on_the_tab_left,
        quit_ends_the_program_with_status_zero,
        closing_the_shown_window_ends_the_program,
    ])
