"""The portal requests the program gives up on, and those it waits on for the user, under the
test's X server with the stand-in portal (TINTMILL_DESKTOP=portal): a request that is never
answered is closed after the ten seconds a screenshot that asks nothing may take, and a file
named later is deleted; an interactive request, or a quiet one the portal may first put its
permission question for, shows the waiting notice for as long as the user takes, and its
Cancel or Escape closes the request with nothing changed."""
import os
import shutil
import subprocess
import tempfile
import time

import dbus

from desktop_picture import screen_size
from harness import clipboard_image, image_size, main, pixel, set_clipboard_text, wait_for
from portal_support import shot_at
from test_desktop_portal import COPY, PICKER, REFUSED, frozen_shown, hexof, message_text, open_screen
import test_desktop_portal

NOTICE = "Screenshot"
STORE = "org.freedesktop.impl.portal.PermissionStore"
WAITING = "Waiting for the desktop to allow the screenshot\u2026"
# The stand-in portal of test_desktop_portal, started there on import, with its screenshot.
PORTAL = test_desktop_portal.PORTAL


def first_pick(app):
    ox, oy = open_screen(app, "Colours", "Screen picker", PICKER)
    app.drag(ox + 30, oy + 30, 1000, 900)
    wait_for(lambda: app.text("ed6Hexval", window=PICKER) == hexof(shot_at(1000, 900)), 5, "a first pick")
    return ox, oy


def unchanged(app):
    assert app.text("ed6Hexval", window=PICKER) == hexof(shot_at(1000, 900))
    assert not frozen_shown()


def a_request_given_up_on_is_closed_and_a_late_file_deleted(app):
    ox, oy = first_pick(app)
    for mode in ("silent", "late"):
        PORTAL.set(mode, delay=12000)
        PORTAL.forget()
        started = time.time()
        app.drag(ox + 30, oy + 30, 500, 400, steps=2)
        app.wait_window(REFUSED, 15)
        assert time.time() - started < 12, mode
        assert "did not answer within 10 seconds" in message_text(app), message_text(app)
        app.key("Return")
        app.wait_no_window(REFUSED)
        calls = PORTAL.calls()
        assert [c["interactive"] for c in calls] == [False], calls
        wait_for(lambda: PORTAL.closed() == [calls[0]["path"]], 5, f"the request closed, not {PORTAL.closed()}")
        unchanged(app)
    # The late answer came after the close, naming the file it wrote at the call.
    late = PORTAL.calls()[0]["file"]
    wait_for(lambda: time.time() - started > 12.5 and not os.path.exists(late), 10, f"{late} deleted")
    unchanged(app)


def the_waiting_notice_closes_the_question_on_cancel_and_escape(app):
    ox, oy = first_pick(app)
    for how in ("Cancel", "Escape"):
        PORTAL.set("ask-forever")
        PORTAL.forget()
        app.drag(ox + 30, oy + 30, 500, 400, steps=2)
        app.wait_window(NOTICE)
        assert app.controls(WAITING, role="label", window=NOTICE), "the notice's text"
        # It waits well past the ten seconds of a screenshot that asks nothing, should the user
        # need them; here a little past the notice's coming is enough to see it stays.
        time.sleep(1)
        assert app.window(NOTICE) and not app.window(REFUSED)
        if how == "Cancel":
            app.click("Cancel", role="push button", window=NOTICE)
        else:
            app.key("Escape")
        try:
            app.wait_no_window(NOTICE)
        except AssertionError as e:
            raise AssertionError(f"{e} after {how}") from None
        calls = PORTAL.calls()
        assert [c["interactive"] for c in calls] == [False, True], calls
        wait_for(lambda: PORTAL.closed() == [calls[1]["path"]], 5, f"the request closed, not {PORTAL.closed()}")
        time.sleep(0.3)
        assert not app.window(REFUSED), "no message after the user's own cancel"
        unchanged(app)


def a_user_who_takes_their_time_gets_the_screenshot(app):
    open_screen(app, "Assorted", "Screen copy", COPY)
    # Longer than the ten seconds a screenshot that asks nothing may take.
    PORTAL.set("ask-late", delay=11000)
    PORTAL.forget()
    app.click("Whole screen")
    app.wait_window(NOTICE)
    app.wait_no_window(NOTICE, 15)
    assert not app.window(REFUSED)
    shot = tempfile.mktemp(suffix=".png")
    set_clipboard_text("before")
    app.click("Copy selected area to Clipboard")
    wait_for(lambda: clipboard_image(shot), 10, "a picture on the clipboard")
    w, h = screen_size()
    assert image_size(shot) == (w, h)
    assert pixel(shot, 640, 512) == shot_at(640, 512)
    calls = PORTAL.calls()
    assert [c["interactive"] for c in calls] == [False, True], calls
    assert PORTAL.closed() == [] and not os.path.exists(calls[1]["file"])
    os.unlink(shot)


def the_permission_question_before_a_quiet_screenshot_is_waited_for(app):
    # The portal's permission store, holding no answer for the program yet: the portal may ask
    # the user before it takes even a quiet screenshot.
    data = tempfile.mkdtemp()
    store = subprocess.Popen(["/usr/libexec/xdg-permission-store", "--replace"], env=dict(os.environ, XDG_DATA_HOME=data),
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    bus = dbus.SessionBus()
    try:
        wait_for(lambda: bus.name_has_owner(STORE), 10, "the permission store")
        open_screen(app, "Assorted", "Screen copy", COPY)
        # The user allows after reading the question for longer than ten seconds.
        PORTAL.set("late", delay=11000)
        PORTAL.forget()
        app.click("Whole screen")
        app.wait_window(NOTICE)
        app.wait_no_window(NOTICE, 15)
        assert not app.window(REFUSED)
        shot = tempfile.mktemp(suffix=".png")
        set_clipboard_text("before")
        app.click("Copy selected area to Clipboard")
        wait_for(lambda: clipboard_image(shot), 10, "a picture on the clipboard")
        assert pixel(shot, 640, 512) == shot_at(640, 512)
        os.unlink(shot)
        assert [c["interactive"] for c in PORTAL.calls()] == [False], PORTAL.calls()
        # Allowed, as the store now says, a quiet screenshot keeps to its ten seconds again.
        store_object = bus.get_object(STORE, "/org/freedesktop/impl/portal/PermissionStore")
        store_object.SetPermission("screenshot", True, "screenshot", "", ["yes"], dbus_interface=STORE)
        PORTAL.set("silent")
        PORTAL.forget()
        started = time.time()
        app.click("Whole screen")
        app.wait_window(REFUSED, 15)
        assert time.time() - started < 12
        assert not app.window(NOTICE)
        app.key("Return")
        app.wait_no_window(REFUSED)
    finally:
        store.terminate()
        store.wait()
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    try:
        main([a_request_given_up_on_is_closed_and_a_late_file_deleted,
              the_waiting_notice_closes_the_question_on_cancel_and_escape,
              a_user_who_takes_their_time_gets_the_screenshot,
              the_permission_question_before_a_quiet_screenshot_is_waited_for])
    finally:
        PORTAL.stop()
        os.unlink(test_desktop_portal.SHOT)
