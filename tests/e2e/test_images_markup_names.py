"""Every src the program writes loads its own file in a real browser, whatever the file's name
holds: `tintmill size` markup (relative and absolute) and the viewer page of dropped files. Each
image has a size of its own, so an image that loaded another file shows it."""
import os
import re
import shutil
import struct
import subprocess
import tempfile
import zlib

from browser import natural_sizes
from harness import BIN, main, wait_for

VIEWER = "Display JPEG and GIF images"

# Names that a raw path in a src would point elsewhere with, or not at all.
AWKWARD = ["new\nline.png", "tab\there.png", "cr\r.png", "bell\x07.png", "esc\x1b[1m.png", "del\x7f.png",
           "back\\slash.png", "c:colon.png", "C:\\x.png", " leading.png", "50%.png", "%41.png", "#hash.png",
           "q?.png", 'quo"te.png', "a&b<c>.png", "caf\u00e9.png", "\u65e5\u672c.png", "  two spaces.png"]
# Bytes that are not UTF-8 (the desktop's file names are Unicode, so only the command line meets these).
NOT_UTF8 = [b"caf\xe9.png", b"\xff\xfe.png", b"\xc0\xaf.png", b"\xed\xa0\x80.png"]
# A space at the end leaves the extension unknown, so only the viewer page lists such a file.
TRAILING = "trailing.png "


def png(width, height):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\x00" + b"\x80\x40\x20" * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def make_files(folder, names):
    """One PNG per name, each of a size of its own; gives {name: (width, height)}."""
    sizes = {}
    for i, name in enumerate(names):
        size = (3 + i, 2 + (i % 5))
        with open(os.path.join(os.fsencode(folder), os.fsencode(name)), "wb") as f:
            f.write(png(*size))
        sizes[name] = size
    return sizes


def size_markup(args, cwd):
    p = subprocess.run([BIN, "size", *args], cwd=cwd, capture_output=True, timeout=30)
    assert p.returncode == 0 and p.stderr == b"", (p.returncode, p.stderr)
    lines = p.stdout.decode("utf-8").splitlines()  # always UTF-8, whatever the names hold
    assert len(lines) == len(args), lines
    return lines


def check_page(page, lines, expected):
    with open(page, "wb") as f:
        f.write(b'<!DOCTYPE html>\n<html><head><meta charset="utf-8"></head><body>\n' +
                "\n".join(lines).encode("utf-8") + b"\n</body></html>\n")
    loaded = natural_sizes(page)
    assert loaded == expected, list(zip(lines, loaded, expected))
    for line, (w, h) in zip(lines, expected):
        assert f'width="{w}" height="{h}"' in line, line


def size_markup_loads_each_file(app):
    work = tempfile.mkdtemp(prefix="tintmill_names_")
    try:
        names = AWKWARD + [os.fsdecode(n) for n in NOT_UTF8]
        sizes = make_files(work, names)
        # A colon in a folder's name, before the first slash of a relative source.
        os.mkdir(os.path.join(work, "c:d"))
        sizes["c:d/in.png"] = (40, 9)
        with open(os.path.join(work, "c:d", "in.png"), "wb") as f:
            f.write(png(40, 9))
        relative = list(sizes)
        expected = [sizes[n] for n in relative]
        # Relative to a page beside the images.
        check_page(os.path.join(work, "relative.htm"), size_markup(relative, work), expected)
        # Absolute, from a page elsewhere; and with two leading slashes, which a browser would
        # otherwise take for a host name.
        elsewhere = tempfile.mkdtemp(prefix="tintmill_page_")
        try:
            absolute = [os.path.join(work, n) for n in relative]
            check_page(os.path.join(elsewhere, "absolute.htm"), size_markup(absolute, "/"), expected)
            doubled = ["/" + p for p in absolute[:3]]
            check_page(os.path.join(elsewhere, "doubled.htm"), size_markup(doubled, "/"), expected[:3])
        finally:
            shutil.rmtree(elsewhere)
    finally:
        shutil.rmtree(work)


def viewer_page_loads_each_dropped_file(app):
    from harness import Tintmill
    from test_ux_drops import drop
    stub = tempfile.mkdtemp(prefix="tintmill_names_view_")
    opened = os.path.join(stub, "opened.txt")
    with open(os.path.join(stub, "xdg-open"), "w") as f:
        f.write(f"#!/bin/sh\nprintf '%s\\n' \"$1\" >> '{opened}'\n")
    os.chmod(os.path.join(stub, "xdg-open"), 0o755)
    # The image folder's own name is awkward too: it is in every source and in the heading.
    folder = os.path.join(stub, "pics \\ c:1 #")
    os.mkdir(folder)
    names = AWKWARD + [TRAILING]
    sizes = make_files(folder, names)
    app.stop()
    app = Tintmill(extra_env={"PATH": stub + ":" + os.environ["PATH"], "XDG_CACHE_HOME": os.path.join(stub, "cache"),
                              "BROWSER": "", "XDG_CURRENT_DESKTOP": ""})
    try:
        app.open_screen("Images", "View Images", VIEWER)
        outcome, _ = drop(app, VIEWER, [os.path.join(folder, n) for n in names])
        assert outcome == "dropped", outcome
        wait_for(lambda: os.path.exists(opened), 10, "the page handed to the opener")
        page = os.path.join(stub, "cache", "tintmill", "TmxImages.htm")
        text = open(page, "rb").read()
        text.decode("ascii")  # the page declares no encoding, so it holds nothing a guess could misread
        assert text.count(b"<IMG SRC=") == len(names), text
        loaded = natural_sizes(page)
        assert loaded == [sizes[n] for n in names], list(zip(re.findall(rb"<IMG SRC=[^>]*>", text), loaded))
    finally:
        app.stop()
        shutil.rmtree(stub)


if __name__ == "__main__":
    main([size_markup_loads_each_file, viewer_page_loads_each_dropped_file])
