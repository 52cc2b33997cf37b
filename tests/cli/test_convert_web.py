"""tintmill convert through libvips, by the real binary: the kinds, the turn, colour, metadata and the
known traps of Debian 12's libvips (WebP ignores strip; a cut PNG decodes without an error)."""
import json
import os
import struct
import subprocess

from cli_support import BIN, ENV, IMAGES, WEB, check, finish, run


def measure(path):
    code, out, err = run("size", "--json", path)
    if code != 0:
        return {"error": err}
    return json.loads(out)[0]


def read(path):
    with open(path, "rb") as f:
        return f.read()


def riff_chunks(data):
    """The chunk types of a WebP file."""
    types, at = [], 12
    while at + 8 <= len(data):
        kind, size = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
        types.append(kind.decode("latin-1"))
        at += 8 + size + (size & 1)
    return types


def png_chunks(data):
    types, at = [], 8
    while at + 8 <= len(data):
        size, kind = struct.unpack(">I4s", data[at:at + 8])
        types.append(kind.decode("latin-1"))
        at += 12 + size
    return types


def exif_tags(path):
    out = subprocess.run(["exiftool", "-j", "-a", "-G1", path], capture_output=True, text=True).stdout
    return json.loads(out)[0]


def convert(name, args, tmp):
    out = os.path.join(tmp, name)
    code, _, err = run("convert", *args, out)
    return out, code, err


def test_kinds(tmp):
    # Every kind it writes, from a JPEG turned a quarter by its EXIF: upright, 24 x 40, marked 1.
    turned = os.path.join(WEB, "jpeg-orient6.jpg")
    for ext, fmt in (("png", "png"), ("webp", "webp"), ("avif", "avif"), ("jxl", "jxl"), ("jpeg", "jpeg")):
        out, code, err = convert(f"turned.{ext}", [turned], tmp)
        m = measure(out) if code == 0 else {}
        check(f"convert jpeg to {ext} upright", code == 0 and err == "" and m.get("format") == fmt and
              (m.get("stored_width"), m.get("stored_height"), m.get("orientation")) == (24, 40, 1), f"{code} {err!r} {m}")
    # Every kind it reads, to PNG; a GIF gives its first frame, an SVG its own size.
    for name, size in (("../gif-small-first.gif", (100, 80)), ("jxl-orient6.jxl", (24, 40)),
                       ("heic-plain.heic", (40, 24)), ("svg-px.svg", (40, 24)), ("webp-animated.webp", (40, 24)),
                       ("avif-irot.avif", (24, 40)), ("avif-clap.avif", (30, 20)), ("../bmp-24bit.bmp", (7, 3)),
                       ("avif-sequence.avif", (40, 24))):
        out, code, err = convert(os.path.basename(name).replace(".", "-") + ".png", [os.path.join(WEB, name)], tmp)
        m = measure(out) if code == 0 else {}
        check(f"convert {name} to png", code == 0 and err == "" and (m.get("width"), m.get("height")) == size,
              f"{code} {err!r} {m}")
    out, code, err = convert("to.bmp", [os.path.join(WEB, "avif-irot.avif")], tmp)
    check("convert avif to bmp", code == 0 and measure(out).get("width") == 24, f"{code} {err!r}")


def test_options(tmp):
    src = os.path.join(WEB, "jpeg-orient1.jpg")
    low, code1, _ = convert("low.webp", ["--quality", "5", src], tmp)
    high, code2, _ = convert("high.webp", ["--quality", "100", src], tmp)
    check("--quality", code1 == 0 and code2 == 0 and len(read(low)) < len(read(high)))
    lossless, code, _ = convert("lossless.webp", ["--lossless", src], tmp)
    check("--lossless webp is VP8L", code == 0 and "VP8L" in riff_chunks(read(lossless)), riff_chunks(read(lossless)))
    code, _, err = run("convert", "--quality", "0", src, os.path.join(tmp, "x.webp"))
    check("--quality out of range", code == 2 and "1 to 100" in err, err)
    code, _, err = run("convert", "--lossless", "--lossless", src, os.path.join(tmp, "x.webp"))
    check("an option twice is a usage error", code == 2 and "given twice" in err, err)
    odd = os.path.join(tmp, "a\nb.webp")
    code, _, err = run("convert", os.path.join(WEB, "svg-laughs.svg"), odd)
    check("a name in an error stays on one line", code == 1 and len(err.splitlines()) == 1, err)
    # Keeping what OUT cannot hold is refused rather than lost; what it can hold is kept.
    p3, gps = os.path.join(WEB, "jpeg-p3.jpg"), os.path.join(WEB, "jpeg-gps.jpg")
    for option, source, ext, refused in (("--keep-profile", p3, "bmp", True), ("--keep-metadata", gps, "bmp", True),
                                         ("--keep-metadata", gps, "jxl", True), ("--keep-profile", p3, "jxl", False)):
        out, code, err = convert(f"kept{option}.{ext}", [option, source], tmp)
        check(f"{option} to {ext}", (code == 2 and f"tintmill: convert: {option}: " in err and not os.path.exists(out))
              if refused else code == 0, f"{code} {err!r}")
    code, out, _ = run("convert", "--help")
    check("--help states the defaults", code == 0 and "default 90" in out and "(80)" in out, out)


def test_metadata_and_profile(tmp):
    gps = os.path.join(WEB, "jpeg-gps.jpg")
    # WebP: libvips 8.14's saver ignores strip, so this is the trap that leaks GPS.
    for ext in ("webp", "jpg", "png", "avif"):
        out, code, err = convert(f"plain.{ext}", [gps], tmp)
        data = read(out) if code == 0 else b""
        check(f"metadata dropped in {ext}", code == 0 and b"Tintmill Test" not in data and b"Exif" not in data,
              f"{code} {err!r}")
    out, code, _ = convert("kept.webp", ["--keep-metadata", gps], tmp)
    tags = exif_tags(out) if code == 0 else {}
    check("--keep-metadata keeps EXIF without GPS", code == 0 and "EXIF" in riff_chunks(read(out)) and
          tags.get("IFD0:Artist") == "Tintmill Test" and not any(k.startswith("GPS:") for k in tags), tags)
    out, code, _ = convert("gps.jpg", ["--keep-metadata", "--keep-gps", gps], tmp)
    tags = exif_tags(out) if code == 0 else {}
    check("--keep-gps keeps the position", code == 0 and "GPS:GPSLatitude" in tags, tags)

    p3 = os.path.join(WEB, "jpeg-p3.jpg")
    out, code, _ = convert("srgb.png", [p3], tmp)
    converted = read(out) if code == 0 else b""
    check("profile converted to sRGB and not kept", code == 0 and "iCCP" not in png_chunks(converted), png_chunks(converted))
    out, code, _ = convert("p3.png", ["--keep-profile", p3], tmp)
    kept = read(out) if code == 0 else b""
    check("--keep-profile keeps it", code == 0 and "iCCP" in png_chunks(kept), png_chunks(kept))
    out, code, _ = convert("p3.webp", ["--keep-profile", p3], tmp)
    check("--keep-profile in webp", code == 0 and "ICCP" in riff_chunks(read(out)))
    # Converted pixels differ from the same pixels only relabelled.
    plain, code, _ = convert("p3-pixels.png", ["--keep-profile", p3], tmp)
    check("the conversion changes the pixels", subprocess.run(
        ["compare", "-metric", "AE", plain, out.replace("p3.webp", "srgb.png"), "null:"],
        capture_output=True).returncode == 1)


def test_failures(tmp):
    good = read(os.path.join(IMAGES, "png-5x3.png"))
    # Cut inside IDAT: libvips 8.14 decodes this silently; tintmill refuses it.
    at = good.index(b"IDAT")
    cut = os.path.join(tmp, "cut.png")
    with open(cut, "wb") as f:
        f.write(good[:at + 8])
    out = os.path.join(tmp, "out.webp")
    with open(out, "wb") as f:
        f.write(b"earlier")
    code, stdout, err = run("convert", cut, out)
    check("cut png refused", code == 1 and stdout == "" and err == f"tintmill: {cut}: PNG image is cut short\n", err)
    # Only a PNG that ends early is "cut short"; another file named .png is not valid.
    for name, data in (("a JPEG", read(os.path.join(WEB, "jpeg-orient1.jpg"))), ("text", b"hello, world")):
        wrong = os.path.join(tmp, "wrong.png")
        with open(wrong, "wb") as f:
            f.write(data)
        code, stdout, err = run("convert", wrong, out)
        check(f"{name} named .png is not valid", code == 1 and err == f"tintmill: {wrong}: Image is not valid\n", err)
        os.unlink(wrong)
    for name in ("webp-lossy.webp", "avif-plain.avif", "jxl-container.jxl", "heic-plain.heic", "svg-px.svg"):
        data = read(os.path.join(WEB, name))
        broken = os.path.join(tmp, "broken-" + name)
        with open(broken, "wb") as f:
            f.write(data[: len(data) // 2])
        code, stdout, err = run("convert", broken, out)
        check(f"half a {name} refused in one line", code == 1 and len(err.splitlines()) == 1 and
              err.startswith(f"tintmill: {broken}: "), f"{code} {err!r}")
    check("a failure leaves the earlier file", read(out) == b"earlier")
    check("and no temporary file", sorted(os.listdir(tmp)) == sorted(
        ["cut.png", "out.webp"] + ["broken-" + n for n in ("webp-lossy.webp", "avif-plain.avif", "jxl-container.jxl",
                                                              "heic-plain.heic", "svg-px.svg")]), os.listdir(tmp))
    code, _, err = run("convert", os.path.join(WEB, "svg-laughs.svg"), os.path.join(tmp, "laughs.png"))
    check("billion laughs not converted", code == 1 and len(err.splitlines()) == 1, err)
    # A hundred bytes that declare 3.6 gigapixels are refused before anything is drawn.
    vast = os.path.join(tmp, "vast.svg")
    with open(vast, "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="60000" height="60000"><rect width="9" height="9"/></svg>')
    code, _, err = run("convert", vast, os.path.join(tmp, "vast.png"))
    check("a vast declared picture refused", code == 1 and err == f"tintmill: {vast}: Image has more than 134217728 pixels\n"
          and not os.path.exists(os.path.join(tmp, "vast.png")), err)


def test_only_the_converter_loads_libvips(tmp):
    app = os.path.dirname(BIN)

    def links_vips(name):
        out = subprocess.run(["ldd", os.path.join(app, name)], capture_output=True, text=True).stdout
        return "libvips" in out

    check("tintmill-convert links libvips", links_vips("tintmill-convert"))
    for name in ("tintmill", "tintmill-cli", "tintmill-desktop"):
        check(f"{name} does not", not links_vips(name))
    # BMP to JPEG with no option stays the libjpeg path of tintmill-cli, byte for byte.
    bmp = os.path.join(IMAGES, "bmp-24bit.bmp")
    a, b = os.path.join(tmp, "a.jpg"), os.path.join(tmp, "b.jpg")
    run("convert", bmp, a)
    subprocess.run([os.path.join(app, "tintmill-cli"), "convert", bmp, b], env=ENV, check=False)
    check("bmp to jpeg is tintmill-cli's", os.path.exists(a) and read(a) == read(b))


def main():
    finish((test_kinds, test_options, test_metadata_and_profile, test_failures, test_only_the_converter_loads_libvips))


main()
