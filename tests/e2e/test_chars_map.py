"""The special characters map through the real binary: a click on the grid, then the name copy."""

from harness import clipboard_text, main, set_clipboard_text, wait_for

SPECIAL = "Special characters map"


def copyright_sign_copies_its_entity_name(app):
    app.click_tab("Assorted")
    app.click("Special chars.")
    app.wait_window(SPECIAL)
    app.wait_ready(SPECIAL)
    assert app.text("ed7Decimal", window=SPECIAL) == "&#32"
    app.click_client(SPECIAL, 140, 110)
    wait_for(lambda: app.text("ed7Name", window=SPECIAL) == "&copy", 10, "&copy in the name edit")
    set_clipboard_text("before")
    app.click("Copy character name to clipboard", window=SPECIAL)
    wait_for(lambda: clipboard_text() == "&copy", 10, "&copy on the clipboard")
    app.click("Copy character value to clipboard", window=SPECIAL)
    wait_for(lambda: clipboard_text() == "&#169", 10, "&#169 on the clipboard")
    app.click("Quit", window=SPECIAL)
    assert app.wait_exit() == 0


if __name__ == "__main__":
    main([copyright_sign_copies_its_entity_name])
