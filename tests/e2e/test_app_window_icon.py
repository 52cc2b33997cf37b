"""The windows carry the project's icon and name the desktop entry's program, on the main menu and
on a screen shown later."""
import struct

from harness import main, wait_for

ICON_SIZES = {(48, 48), (128, 128)}


def icon_sizes(app, wid):
    """The sizes in a window's _NET_WM_ICON: width, height, then width x height ARGB words, repeated."""
    atom = app.x.intern_atom("_NET_WM_ICON")
    prop = app.x.create_resource_object("window", wid).get_full_property(atom, 0)
    if prop is None:
        return set()
    words, sizes, i = list(prop.value), set(), 0
    while i + 2 <= len(words):
        w, h = words[i], words[i + 1]
        sizes.add((w, h))
        i += 2 + w * h
    return sizes


def icon_pixel(app, wid, x, y):
    atom = app.x.intern_atom("_NET_WM_ICON")
    words = list(app.x.create_resource_object("window", wid).get_full_property(atom, 0).value)
    assert (words[0], words[1]) == (48, 48), words[:2]
    return struct.pack(">I", words[2 + y * 48 + x] & 0xFFFFFFFF)


def main_menu_and_a_later_screen_carry_the_icon(app):
    menu = app.wait_window("Tintmill")
    wait_for(lambda: icon_sizes(app, menu) == ICON_SIZES, 10, "the main menu's icon")
    # The mill's sky at the top middle of the 48 px icon, opaque light blue.
    a, r, g, b = icon_pixel(app, menu, 24, 3)
    assert a == 255 and b > 200 and r < b, (a, r, g, b)
    wm_class = app.x.create_resource_object("window", menu).get_wm_class()
    assert wm_class and wm_class[1] == "Tintmill", wm_class

    app.click_tab("Colours")
    app.click("24 Bit Colours")
    screen = app.wait_window("24 bit Colours - 16,777,216 colours")
    wait_for(lambda: icon_sizes(app, screen) == ICON_SIZES, 10, "the 24-bit screen's icon")


if __name__ == "__main__":
    main([main_menu_and_a_later_screen_carry_the_icon])
