"""The project's own stand-in for the desktop portal's screenshot service.

Owns org.freedesktop.portal.Desktop on the session bus it is started on (the test's private
one) and answers org.freedesktop.portal.Screenshot.Screenshot as the real portal does: it
returns the Request object's path at once and later sends that object's Response signal.

What it answers is read afresh from a JSON control file at every call, so one test can change it:
  {"mode": "ok" | "refuse" | "refuse-quietly" | "cancel" | "silent" | "uri" | "late" | "ask-forever" |
            "ask-late",
   "png": path of the PNG the test made, "uri": the URI to name in mode "uri",
   "delay": milliseconds before the answer in mode "late",
   "before": a command run before each answer, as an argument list (to take the PNG afresh)}
  ok              copies the PNG to a temporary file and names it (the program deletes it)
  refuse          Response 2 to every call
  refuse-quietly  Response 2 to a call that does not ask the user, ok to one that does
  cancel          Response 1, as when the user closes the portal's dialogue
  silent          never answers
  uri             Response 0 naming the given URI as it is
  late            ok, but only after "delay", whether the request was closed meanwhile or not
  ask-forever     Response 2 to a call that does not ask the user; one that does is never
                  answered, as a question the user leaves open
  ask-late        Response 2 to a call that does not ask the user; ok to one that does, after
                  "delay", as a user who takes their time to allow
Every call is logged as one JSON line (its options and the file it named) to the log file, and
so is every Request.Close ({"closed": the request's path}).

Usage: fake_portal.py CONTROL LOG; prints "ready" once the name is owned.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

BUS_NAME = "org.freedesktop.portal.Desktop"
OBJECT_PATH = "/org/freedesktop/portal/desktop"
SCREENSHOT = "org.freedesktop.portal.Screenshot"
REQUEST = "org.freedesktop.portal.Request"


class Request(dbus.service.Object):
    def __init__(self, bus, path, log):
        super().__init__(bus, path)
        self.path = path
        self.log = log

    @dbus.service.signal(REQUEST, signature="ua{sv}")
    def Response(self, code, results):
        pass

    @dbus.service.method(REQUEST, in_signature="", out_signature="")
    def Close(self):
        with open(self.log, "a") as f:
            f.write(json.dumps({"closed": self.path}) + "\n")


class Portal(dbus.service.Object):
    def __init__(self, bus, control, log):
        super().__init__(bus, OBJECT_PATH)
        self.bus = bus
        self.control = control
        self.log = log
        self.requests = []

    @dbus.service.method(SCREENSHOT, in_signature="sa{sv}", out_signature="o", sender_keyword="sender")
    def Screenshot(self, parent_window, options, sender=None):
        with open(self.control) as f:
            control = json.load(f)
        token = str(options.get("handle_token", "t%d" % len(self.requests)))
        path = "%s/request/%s/%s" % (OBJECT_PATH, sender[1:].replace(".", "_"), token)
        request = Request(self.bus, path, self.log)
        self.requests.append(request)
        interactive = bool(options.get("interactive", False))
        mode = control.get("mode", "ok")
        entry = {"parent_window": str(parent_window), "interactive": interactive,
                 "modal": bool(options.get("modal", False)), "handle_token": token, "path": path}

        answer = None
        if mode in ("ok", "late") or (mode in ("refuse-quietly", "ask-late") and interactive):
            if control.get("before"):
                subprocess.run(control["before"], check=True, timeout=30)
            fd, shot = tempfile.mkstemp(prefix="fake-portal-", suffix=".png")
            os.close(fd)
            shutil.copyfile(control["png"], shot)
            entry["file"] = shot
            answer = (0, {"uri": dbus.String("file://" + shot)})
        elif mode == "refuse" or (mode in ("refuse-quietly", "ask-forever", "ask-late") and not interactive):
            answer = (2, {})
        elif mode == "cancel":
            answer = (1, {})
        elif mode == "uri":
            answer = (0, {"uri": dbus.String(control["uri"])})
        with open(self.log, "a") as f:
            f.write(json.dumps(entry) + "\n")
        if answer is not None:
            code, results = answer
            # After the method has returned, as a portal that shows a dialogue first does.
            delay = int(control.get("delay", 30)) if mode in ("late", "ask-late") and code == 0 else 30
            GLib.timeout_add(delay, lambda: request.Response(dbus.UInt32(code),
                                                             dbus.Dictionary(results, signature="sv")) and False)
        return dbus.ObjectPath(path)


def main():
    control, log = sys.argv[1], sys.argv[2]
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName(BUS_NAME, bus, do_not_queue=True)
    portal = Portal(bus, control, log)  # noqa: F841
    print("ready", flush=True)
    try:
        GLib.MainLoop().run()
    finally:
        del name


if __name__ == "__main__":
    main()
