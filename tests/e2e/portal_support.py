"""The stand-in portal for e2e tests: started on the test's private session bus, told what to
answer through its control file, and a screenshot PNG that differs everywhere from the
desktop's own picture, so a test can tell which of the two a pixel came from."""
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def shot_at(x, y):
    """The screenshot's pixel at (x, y): no pixel equals the desktop pattern's there."""
    return ((x * 7 + 3) & 0xFF, (y * 5 + 11) & 0xFF, 0x80 | ((x + y) & 0x7F))


def write_png(path, width, height, at=shot_at):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(at(x, y))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 1)))
        f.write(chunk(b"IEND", b""))


class FakePortal:
    def __init__(self, png, before=None):
        self.before = before
        self.folder = tempfile.mkdtemp(prefix="tintmill-portal-")
        self.control = os.path.join(self.folder, "control.json")
        self.log = os.path.join(self.folder, "calls.jsonl")
        self.png = png
        self.set("ok")
        self.proc = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "fake_portal.py"), self.control, self.log],
                                     stdout=subprocess.PIPE, stderr=sys.stderr, text=True)
        if self.proc.stdout.readline().strip() != "ready":
            raise RuntimeError("the stand-in portal did not start")

    def set(self, mode, **extra):
        with open(self.control, "w") as f:
            json.dump(dict(mode=mode, png=self.png, **({"before": self.before} if self.before else {}), **extra), f)

    def entries(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log) as f:
            return [json.loads(line) for line in f if line.strip()]

    def calls(self):
        return [e for e in self.entries() if "closed" not in e]

    def closed(self):
        """The paths of the requests the program closed."""
        return [e["closed"] for e in self.entries() if "closed" in e]

    def forget(self):
        if os.path.exists(self.log):
            os.unlink(self.log)

    def stop(self):
        self.proc.terminate()
        self.proc.wait()
