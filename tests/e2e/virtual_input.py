"""A keyboard and a pointer on a wlroots compositor's seat, for as long as this runs.

A headless compositor has no input devices, and a seat without a keyboard or a pointer gives its
clients neither: no pointer events, and no clipboard (a client sets the selection with the serial
of an input event). This Wayland client makes both through the compositor's virtual input
(zwp_virtual_keyboard_manager_v1, zwlr_virtual_pointer_manager_v1), speaking the wire protocol
itself, and drives the pointer on commands read one a line from standard input:

  move X Y       to the point (X, Y) of the layout, in its logical pixels (fractions allowed)
  down | up      the left button
  key CODE       presses and lets go a key (a Linux input event code)

It prints "ready" once the devices are on the seat, and "ok" after each command, once the
compositor has handled it. Usage: virtual_input.py WIDTH HEIGHT (the layout's logical size), with
WAYLAND_DISPLAY and XDG_RUNTIME_DIR naming the compositor."""
import array
import os
import socket
import struct
import sys
import tempfile
import time

DISPLAY, REGISTRY, SYNC = 1, 2, 3
SEAT, POINTERS, KEYBOARDS, POINTER, KEYBOARD = 4, 5, 6, 7, 8
BUTTON_LEFT = 0x110
# Fractions of a logical pixel the absolute motion can say.
STEPS = 256

KEYMAP = b"""xkb_keymap {
    xkb_keycodes { include "evdev+aliases(qwerty)" };
    xkb_types { include "complete" };
    xkb_compat { include "complete" };
    xkb_symbols { include "pc+us+inet(evdev)" };
};
\0"""


class Connection:
    def __init__(self):
        name = os.environ.get("WAYLAND_DISPLAY", "wayland-0")
        path = name if name.startswith("/") else os.path.join(os.environ["XDG_RUNTIME_DIR"], name)
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.buffer = b""
        self.next_sync = 9  # the first callback is SYNC, the next id free

    def send(self, target, opcode, payload=b"", fds=()):
        message = struct.pack("=II", target, ((8 + len(payload)) << 16) | opcode) + payload
        if fds:
            self.sock.sendmsg([message], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", fds))])
        else:
            self.sock.sendall(message)

    def events(self):
        """Reads what has come; yields (object, opcode, payload)."""
        data = self.sock.recv(65536)
        if not data:
            raise RuntimeError("the compositor closed the connection")
        self.buffer += data
        while len(self.buffer) >= 8:
            target, word = struct.unpack("=II", self.buffer[:8])
            size = word >> 16
            if len(self.buffer) < size:
                break
            payload, self.buffer = self.buffer[8:size], self.buffer[size:]
            if target == DISPLAY and word & 0xFFFF == 0:
                raise RuntimeError(f"protocol error: {payload!r}")
            yield target, word & 0xFFFF, payload

    def roundtrip(self, on_event=lambda *_: None):
        """Waits until the compositor has handled everything sent so far."""
        self.next_sync = SYNC if self.next_sync != SYNC else 9
        callback = self.next_sync
        self.send(DISPLAY, 0, struct.pack("=I", callback))
        while True:
            for target, opcode, payload in self.events():
                if target == callback:
                    return
                on_event(target, opcode, payload)


def string(text):
    raw = text.encode() + b"\0"
    return struct.pack("=I", len(raw)) + raw + b"\0" * (-len(raw) % 4)


def main():
    width, height = float(sys.argv[1]), float(sys.argv[2])
    wl = Connection()
    wl.send(DISPLAY, 1, struct.pack("=I", REGISTRY))
    globals_ = {}

    def on_global(target, opcode, payload):
        if target == REGISTRY and opcode == 0:
            name, length = struct.unpack("=II", payload[:8])
            interface = payload[8:8 + length - 1].decode()
            globals_[interface] = name

    wl.roundtrip(on_global)
    for interface, new_id in (("wl_seat", SEAT), ("zwlr_virtual_pointer_manager_v1", POINTERS),
                              ("zwp_virtual_keyboard_manager_v1", KEYBOARDS)):
        if interface not in globals_:
            raise RuntimeError(f"the compositor offers no {interface}")
        wl.send(REGISTRY, 0, struct.pack("=I", globals_[interface]) + string(interface) + struct.pack("=II", 1, new_id))
    wl.send(POINTERS, 0, struct.pack("=II", SEAT, POINTER))
    wl.send(KEYBOARDS, 0, struct.pack("=II", SEAT, KEYBOARD))
    with tempfile.TemporaryFile() as keymap:
        keymap.write(KEYMAP)
        keymap.flush()
        wl.send(KEYBOARD, 0, struct.pack("=II", 1, len(KEYMAP)), fds=[keymap.fileno()])
        wl.roundtrip()
    print("ready", flush=True)

    now = lambda: int(time.monotonic() * 1000) & 0xFFFFFFFF  # noqa: E731
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        if words[0] == "move":
            x, y = (round(float(v) * STEPS) for v in words[1:3])
            wl.send(POINTER, 1, struct.pack("=IIIII", now(), x, y, round(width * STEPS), round(height * STEPS)))
            wl.send(POINTER, 4)
        elif words[0] in ("down", "up"):
            wl.send(POINTER, 2, struct.pack("=III", now(), BUTTON_LEFT, 1 if words[0] == "down" else 0))
            wl.send(POINTER, 4)
        elif words[0] == "key":
            for state in (1, 0):
                wl.send(KEYBOARD, 1, struct.pack("=III", now(), int(words[1]), state))
        wl.roundtrip()
        print("ok", flush=True)


if __name__ == "__main__":
    main()
