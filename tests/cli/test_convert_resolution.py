"""BMP <-> JPEG carries the resolution over, by the real binary against Debian's cjpeg and djpeg:
a BMP's pixels per metre become the JFIF density exactly as cjpeg -quality 90 -baseline writes
them (the whole file byte for byte), and a JPEG's density becomes the BMP's pixels per metre as
djpeg -bmp writes them, but for dots per inch, which djpeg drops and we keep."""
import os
import struct
import subprocess

from cli_support import BIN, ENV, check, finish


def convert(tmp, data, inext, outext):
    src, out = os.path.join(tmp, "in." + inext), os.path.join(tmp, "out." + outext)
    with open(src, "wb") as f:
        f.write(data)
    p = subprocess.run([BIN, "convert", src, out], stdin=subprocess.DEVNULL, capture_output=True, env=ENV,
                       timeout=60)
    if p.returncode != 0:
        return p.stderr
    with open(out, "rb") as f:
        return f.read()


def tool(args, data):
    return subprocess.run(args, input=data, capture_output=True, check=True, timeout=60).stdout


W, H = 9, 5


def bmp(header, x=0, y=0, bits=24):
    """A bottom-up BMP of a small gradient with an info header of `header` bytes (12: OS/2 1.x,
    no resolution in it) and its pixels per metre x and y, 24-bit or 8-bit with a palette."""
    stride = (W * bits // 8 + 3) & ~3
    rows = b""
    for row in range(H):
        if bits == 24:
            line = b"".join(bytes(((20 * c) % 256, (40 * row) % 256, (7 * c + 30 * row) % 256)) for c in range(W))
        else:
            line = bytes((c * 5 + row) % 16 for c in range(W))
        rows += line + b"\0" * (stride - len(line))
    palette = b"".join(bytes((16 * i, 255 - 16 * i, 90, 0)) for i in range(16)) if bits == 8 else b""
    if header == 12:
        info = struct.pack("<IHHHH", 12, W, H, 1, bits)
        palette = b"".join(palette[i:i + 3] for i in range(0, len(palette), 4))
    else:
        info = struct.pack("<IiiHHIIiiII", header, W, H, 1, bits, 0, len(rows), x, y, 16 if bits == 8 else 0, 0)
        info += b"\0" * (header - 40)
    offset = 14 + len(info) + len(palette)
    return b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset) + info + palette + rows


def jfif_density(jpeg):
    """The unit and X and Y density of the JFIF APP0 segment that opens a JPEG."""
    assert jpeg[2:4] == b"\xff\xe0" and jpeg[6:11] == b"JFIF\0", jpeg[:20]
    return (jpeg[13],) + struct.unpack(">HH", jpeg[14:18])


def test_bmp_to_jpeg(tmp):
    # header, pels per metre, the density cjpeg writes
    cases = [
        ("none given", 40, 0, 0, 24, (0, 1, 1)),
        ("72 dpi as ImageMagick writes it", 40, 2834, 2834, 24, (2, 28, 28)),
        ("100 and 300 dpi", 40, 3937, 11811, 24, (2, 39, 118)),
        ("one side 0", 40, 2834, 0, 24, (0, 1, 1)),
        ("below 1 dot per cm", 40, 50, 99, 24, (2, 0, 0)),
        ("negative", 40, -3780, -3780, 24, (0, 1, 1)),
        ("above 16 bits a side, cut as cjpeg cuts", 40, 6553600, 6553700, 24, (2, 0, 1)),
        ("OS/2 2.x header", 64, 3780, 3780, 24, (2, 37, 37)),
        ("OS/2 1.x header, no resolution", 12, 0, 0, 24, (0, 1, 1)),
        ("8-bit palette, decoded first", 40, 11811, 11811, 8, (2, 118, 118)),
    ]
    for name, header, x, y, bits, density in cases:
        data = bmp(header, x, y, bits)
        ours = convert(tmp, data, "bmp", "jpg")
        theirs = tool(["cjpeg", "-quality", "90", "-baseline"], data)
        check(f"bmp to jpeg, {name}: density", ours[:2] == b"\xff\xd8" and jfif_density(ours) == density,
              ours[:20])
        check(f"bmp to jpeg, {name}: cjpeg's bytes", ours == theirs, f"{len(ours)} and {len(theirs)} bytes")
    # A Windows 5 header, which this cjpeg does not read: the same fields, carried the same way.
    data = bmp(124, 3780, 7560)
    ours = convert(tmp, data, "bmp", "jpg")
    check("bmp to jpeg, Windows 5 header", jfif_density(ours) == (2, 37, 75), ours[:20])
    check("and its pixels are those of its Windows 3 twin", ours == convert(tmp, bmp(40, 3780, 7560), "bmp", "jpg"))


def test_jpeg_to_bmp(tmp):
    upright = tool(["cjpeg", "-quality", "90", "-baseline"], bmp(40))
    # unit, X, Y; the pixels per metre we write; djpeg's, where they differ
    cases = [
        ("no unit, 1:1", 0, 1, 1, (0, 0), None),
        ("no unit, an aspect of 3:2", 0, 3, 2, (0, 0), None),
        ("dots per cm", 2, 28, 28, (2800, 2800), None),
        ("dots per cm at the 16-bit top", 2, 65535, 1, (6553500, 100), None),
        ("an unknown unit", 3, 5, 5, (0, 0), None),
        ("72 dpi", 1, 72, 72, (2835, 2835), (0, 0)),
        ("300 by 150 dpi", 1, 300, 150, (11811, 5906), (0, 0)),
    ]
    for name, unit, x, y, ppm, djpeg_ppm in cases:
        jpeg = bytearray(upright)
        jpeg[13:18] = struct.pack(">BHH", unit, x, y)
        ours = convert(tmp, bytes(jpeg), "jpg", "bmp")
        theirs = tool(["djpeg", "-bmp"], bytes(jpeg))
        check(f"jpeg to bmp, {name}", ours[:2] == b"BM" and struct.unpack("<ii", ours[38:46]) == ppm, ours[:60])
        check(f"jpeg to bmp, {name}: djpeg's", struct.unpack("<ii", theirs[38:46]) == (djpeg_ppm or ppm),
              theirs[38:46])
        # Only the size of the pixel area, which djpeg leaves 0, and the resolution told
        # above may differ: the pixels are djpeg's.
        check(f"jpeg to bmp, {name}: djpeg's pixels", ours[46:] == theirs[46:] and ours[:34] == theirs[:34])


def main():
    finish((test_bmp_to_jpeg, test_jpeg_to_bmp))


main()
