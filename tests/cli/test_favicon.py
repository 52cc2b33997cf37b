"""tintmill favicon by the real binary: the set made from an SVG, a PNG, a program file's icon and
an ICO, each read back by our --check and by icotool; the 16 pixel entry against librsvg's own
drawing; faults the check must name; and bad input, which writes nothing."""
import json
import os
import shutil
import socket
import subprocess
import struct
import threading
import zlib

from cli_support import SOURCE_DIR, check, finish, run

ICONS = os.path.join(SOURCE_DIR, "tests", "fixtures", "icons")
FAVICON = os.path.join(ICONS, "favicon")
LOGO = os.path.join(FAVICON, "logo.svg")
SET = ["favicon.ico", "apple-touch-icon.png", "icon-192.png", "icon-512.png", "icon-mask-512.png", "site.webmanifest"]
HEAD = ['<link rel="icon" href="/favicon.ico" sizes="32x32">',
        '<link rel="icon" href="/icon.svg" type="image/svg+xml">',
        '<link rel="apple-touch-icon" href="/apple-touch-icon.png">',
        '<link rel="manifest" href="/site.webmanifest">']


def rgba(path):
    """The pixels of an image file as (width, height, RGBA bytes), through ImageMagick."""
    w, h = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, check=True,
                          text=True).stdout.split()
    raw = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], capture_output=True, check=True).stdout
    return int(w), int(h), raw


def max_difference(a, b):
    """The largest difference of any channel, colour ignored where both pixels are transparent."""
    worst = 0
    for i in range(0, len(a), 4):
        pa, pb = a[i:i + 4], b[i:i + 4]
        channels = range(4) if pa[3] or pb[3] else (3,)
        worst = max([worst] + [abs(pa[c] - pb[c]) for c in channels])
    return worst


def ico_entries(path, folder):
    """icotool's listing (which must come with no warning) and its extracted entries by side."""
    p = subprocess.run(["icotool", "-l", path], capture_output=True, text=True)
    os.makedirs(folder, exist_ok=True)
    subprocess.run(["icotool", "-x", "-o", folder, path], capture_output=True, check=True)
    entries = {}
    for name in os.listdir(folder):
        side = int(name.rsplit("_", 1)[1].split("x")[0])
        entries[side] = os.path.join(folder, name)
    return p.returncode, p.stdout, p.stderr, entries


def checks(folder, *more):
    code, out, err = run("favicon", "--check", folder, *more)
    results = {}
    for line in out.splitlines():
        verdict, name = line.split("  ")[:2]
        results[name] = verdict
    return code, results, out


def page(folder, head=HEAD):
    path = os.path.join(folder, "index.html")
    with open(path, "w") as f:
        f.write("<!doctype html><html><head><title>t</title>\n" + "\n".join(head) + "\n</head><body></body></html>\n")
    return path


def test_sets(tmp):
    small = os.path.join(ICONS, "multi.ico")
    sources = [
        ("svg", LOGO, []),
        ("png", os.path.join(FAVICON, "logo-256.png"), []),
        ("pe", os.path.join(ICONS, "icons64.exe"), ["--icon", "0"]),
        ("ico", small, []),
    ]
    for kind, source, extra in sources:
        out_dir = os.path.join(tmp, kind)
        code, out, err = run("favicon", source, out_dir, *extra)
        check(f"{kind}: made", code == 0 and err == "", f"{code} {err!r}")
        want = SET + (["icon.svg"] if kind == "svg" else [])
        check(f"{kind}: the whole set", sorted(os.listdir(out_dir)) == sorted(want), os.listdir(out_dir))
        head = [l for l in out.splitlines() if l.startswith("<link")]
        check(f"{kind}: the head lines", head == (HEAD if kind == "svg" else [HEAD[0]] + HEAD[2:]), out)

        code, listing, warning, entries = ico_entries(os.path.join(out_dir, "favicon.ico"), os.path.join(tmp, kind + "-x"))
        check(f"{kind}: icotool lists 16, 32 and 48 with no warning",
              code == 0 and warning == "" and sorted(entries) == [16, 32, 48] and listing.count("--icon ") == 3,
              f"{code} {listing!r} {warning!r}")
        if kind == "png":
            check("png: enlarging is told", "enlarged" in out, out)

        page(out_dir, head)
        code, results, text = checks(out_dir, "--html", os.path.join(out_dir, "index.html"))
        check(f"{kind}: --check passes", code == 0 and "fail" not in results.values() and len(results) >= 12, text)
        code, data, _ = run("favicon", "--check", out_dir, "--html", os.path.join(out_dir, "index.html"), "--json")
        listed = {c["name"]: c["result"] for c in json.loads(data)}
        check(f"{kind}: --json gives the same checks", code == 0 and listed == results, data)

    # From an ICO each entry is drawn from its nearest larger image: here the file's own 16, 32 and 48.
    _, _, _, theirs = ico_entries(small, os.path.join(tmp, "multi-x"))
    _, _, _, ours = ico_entries(os.path.join(tmp, "ico", "favicon.ico"), os.path.join(tmp, "ico-x2"))
    check("ico: the 16 entry is the source's own 16", rgba(ours[16])[2] == rgba(theirs[16])[2])
    check("ico: the 48 entry is the source's own 48", rgba(ours[48])[2] == rgba(theirs[48])[2])

    # The quality bound: the 16 entry drawn from the SVG against librsvg's own drawing at 16.
    reference = os.path.join(tmp, "rsvg-16.png")
    subprocess.run(["rsvg-convert", "-w", "16", "-h", "16", LOGO, "-o", reference], check=True)
    _, _, _, entries = ico_entries(os.path.join(tmp, "svg", "favicon.ico"), os.path.join(tmp, "svg-x2"))
    a, b = rgba(entries[16]), rgba(reference)
    worst = max_difference(a[2], b[2]) if a[:2] == b[:2] else 255
    print(f"16 px entry against rsvg-convert: at most {worst}/255 per channel")
    check("svg: the 16 entry within 1/255 of librsvg's", worst <= 1, worst)


def test_non_square_and_dark(tmp):
    out_dir = os.path.join(tmp, "wide")
    code, out, err = run("favicon", os.path.join(FAVICON, "wide.jpg"), out_dir, "--background", "rgb(16 32 64)",
                         "--name", "Wide one")
    check("non-square: made and told", code == 0 and "centred on a transparent square" in out, f"{code} {out!r} {err!r}")
    w, h, px = rgba(os.path.join(out_dir, "icon-512.png"))
    alpha = lambda x, y: px[(y * w + x) * 4 + 3]
    check("non-square: transparent above, opaque in the middle", (w, h) == (512, 512) and alpha(256, 10) == 0 and
          alpha(256, 256) == 255)
    with open(os.path.join(out_dir, "site.webmanifest")) as f:
        manifest = json.load(f)
    check("manifest: name and colours", manifest["name"] == "Wide one" and manifest["theme_color"] == "#102040" and
          manifest["background_color"] == "#102040", manifest)
    check("manifest: icons with sizes, type and purpose",
          [(i["src"], i["sizes"], i["type"], i["purpose"]) for i in manifest["icons"]] ==
          [("icon-192.png", "192x192", "image/png", "any"), ("icon-512.png", "512x512", "image/png", "any"),
           ("icon-mask-512.png", "512x512", "image/png", "maskable")], manifest)
    _, _, apple = rgba(os.path.join(out_dir, "apple-touch-icon.png"))
    check("apple-touch: the corner is the background", tuple(apple[0:4]) == (16, 32, 64, 255), tuple(apple[0:4]))

    dark_dir = os.path.join(tmp, "dark")
    code, out, err = run("favicon", LOGO, dark_dir, "--dark", os.path.join(FAVICON, "logo-dark.svg"))
    with open(os.path.join(dark_dir, "icon.svg")) as f:
        svg = f.read()
    check("dark: one SVG with the media query", code == 0 and "prefers-color-scheme: dark" in svg, f"{code} {err!r}")
    code, results, text = checks(dark_dir)
    check("dark: both variants pass", code == 0 and results.get("contrast-dark") == "pass" and
          results.get("contrast-light") == "pass", text)
    # The light logo as its own dark variant: dark blue on a dark tab.
    code, out, err = run("favicon", LOGO, os.path.join(tmp, "dim"), "--dark", LOGO)
    code, results, text = checks(os.path.join(tmp, "dim"))
    check("dark: a dim dark variant fails", code == 1 and results.get("contrast-dark") == "fail", text)


def test_check_names_faults(tmp):
    good = os.path.join(tmp, "good")
    code, _, err = run("favicon", LOGO, good)
    assert code == 0, err

    def edit(name, old, new):
        def apply(d):
            p = os.path.join(d, name)
            with open(p) as f:
                text = f.read()
            with open(p, "w") as f:
                f.write(text.replace(old, new))
        return apply

    def replace(name, command):
        return lambda d: subprocess.run(command(d, os.path.join(d, name)), check=True, capture_output=True)

    def remove(name):
        return lambda d: os.remove(os.path.join(d, name))

    def write(name, text):
        def apply(d):
            with open(os.path.join(d, name), "w") as f:
                f.write(text)
        return apply

    rows = [
        ("a manifest icon missing", remove("icon-192.png"), "manifest-icons"),
        ("sizes that are not the pixels", edit("site.webmanifest", '"192x192"', '"180x180"'), "manifest-icons"),
        ("a manifest that is not JSON", edit("site.webmanifest", "{", "[", ), "manifest-json"),
        ("a manifest without a name", edit("site.webmanifest", '"name"', '"label"'), "manifest-members"),
        ("a transparent apple-touch icon", replace("apple-touch-icon.png", lambda d, p: ["convert", os.path.join(
            d, "icon-192.png"), "-resize", "180x180", p]), "apple-touch-opaque"),
        ("an apple-touch icon of 192", replace("apple-touch-icon.png", lambda d, p: ["convert", os.path.join(
            d, "icon-192.png"), "-background", "white", "-flatten", p]), "apple-touch-size"),
        ("an ICO of 32 alone", replace("favicon.ico", lambda d, p: ["convert", os.path.join(d, "icon-192.png"),
                                                                     "-resize", "32x32", "ico:" + p]), "ico-sizes"),
        ("an ICO entry cut short", lambda d: open(os.path.join(d, "favicon.ico"), "r+b").truncate(
            os.path.getsize(os.path.join(d, "favicon.ico")) - 40), "ico-entries-decode"),
        ("a mask beyond the safe zone", replace("icon-mask-512.png", lambda d, p: ["convert", os.path.join(
            d, "icon-512.png"), "-background", "white", "-flatten", p]), "maskable-safe-zone"),
        ("an SVG without viewBox", edit("icon.svg", ' viewBox="0 0 64 64"', ""), "svg-viewbox"),
        ("an SVG with a script", edit("icon.svg", "</svg>", "<script>1</script></svg>"), "svg-self-contained"),
        ("an SVG with a linked picture", edit("icon.svg", "</svg>", '<image href="https://a.test/b.png"/></svg>'),
         "svg-self-contained"),
        ("a page with a wrong type", write("index.html", HEAD[0] + HEAD[1].replace("image/svg+xml", "image/png") +
                                           "".join(HEAD[2:])), "html-links"),
        ("a page without the manifest", write("index.html", "".join(HEAD[:3])), "html-complete"),
        ("a page linking a missing file", write("index.html", "".join(HEAD) + '<link rel="icon" href="/x.png" '
                                                'sizes="16x16" type="image/png">'), "html-links"),
    ]
    for name, fault, expected in rows:
        d = os.path.join(tmp, "case")
        shutil.copytree(good, d)
        page(d)
        fault(d)
        code, results, text = checks(d, "--html", os.path.join(d, "index.html"))
        others = [n for n, v in results.items() if v == "fail" and n != expected]
        check(f"check names {name}", code == 1 and results.get(expected) == "fail", text)
        shutil.rmtree(d)

    # Link tags as a page may wrap them: rel tokens apart by any white space, an href with spaces.
    wrapped = [HEAD[0].replace('rel="icon"', 'rel="shortcut\n  icon"'), HEAD[1].replace('"/icon.svg"', '" /icon.svg\t"'),
               *HEAD[2:]]
    code, results, text = checks(good, "--html", page(good, wrapped))
    check("check reads wrapped link tags", results.get("html-links") == "pass" and
          results.get("html-complete") == "pass", text)


class Listener:
    """A local port that counts connections: a reference an SVG makes must never be fetched."""

    def __init__(self):
        self.sock = socket.socket()
        self.sock.bind(("127.0.0.1", 0))
        self.sock.listen(4)
        self.sock.settimeout(0.2)
        self.port = self.sock.getsockname()[1]
        self.connections = 0
        self.stop = False
        self.thread = threading.Thread(target=self.serve)
        self.thread.start()

    def serve(self):
        while not self.stop:
            try:
                c, _ = self.sock.accept()
                self.connections += 1
                c.close()
            except socket.timeout:
                pass

    def close(self):
        self.stop = True
        self.thread.join()
        self.sock.close()


def test_bad_input(tmp):
    def make(name, data):
        p = os.path.join(tmp, name)
        with open(p, "wb") as f:
            f.write(data)
        return p

    with open(os.path.join(FAVICON, "logo-256.png"), "rb") as f:
        png = f.read()
    # A small file that declares 20000 x 20000 pixels: refused before a pixel is decoded.
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    vast = (png[:8] + chunk(b"IHDR", struct.pack(">IIBBBBB", 20000, 20000, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(1000))) + chunk(b"IEND", b""))
    small = os.path.join(tmp, "small.png")
    subprocess.run(["convert", "-size", "20x20", "xc:red", small], check=True)
    listener = Listener()
    external = make("external.svg", f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><image href='
                                    f'"http://127.0.0.1:{listener.port}/a.png" width="10" height="10"/>'
                                    '<rect width="6" height="6"/></svg>'.encode())
    script = make("script.svg", b'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10" onload="x()">'
                                b'<rect width="6" height="6"/></svg>')
    a_file = make("a-file", b"x")
    out = os.path.join(tmp, "out")
    rows = [
        ("missing", [os.path.join(tmp, "none.png"), out], "Cannot open file"),
        ("empty", [make("empty.png", b""), out], "File is empty"),
        ("not a picture", [make("text.png", b"hello\n"), out], "Not an SVG, PNG, JPEG, WebP, ICO"),
        ("a PNG cut in its data", [make("cut.png", png[:len(png) // 2]), out], "Image is not valid"),
        ("too small", [small, out], "smaller than 48 pixels; --allow-upscale"),
        ("a vast picture declared", [make("vast.png", vast), out], "more than 134217728 pixels"),
        ("a 32 pixel icon", [os.path.join(ICONS, "icons64.exe"), out, "--icon", "1"], "smaller than 48 pixels"),
        ("no such icon", [os.path.join(ICONS, "icons64.exe"), out, "--icon", "9"], "No such icon in file"),
        ("an external reference", [external, out], "refers to a file outside itself"),
        ("a script", [script, out], "holds a script"),
        ("a dark variant that is no SVG", [LOGO, out, "--dark", small], "--dark needs an SVG"),
        ("OUTDIR a file", [LOGO, a_file], "Not a folder"),
        ("OUTDIR unwritable", [LOGO, "/proc/tintmill-favicon"], "Cannot write to folder"),
        ("a colour it does not know", [LOGO, out, "--background", "notacolour"], "Unknown colour value"),
    ]
    for name, args, text in rows:
        code, stdout, err = run("favicon", *args)
        check(f"bad input: {name}", code == 1 and err.count("\n") == 1 and text in err and stdout == "" and
              not os.path.exists(out), f"{code} {stdout!r} {err!r}")

    # A failure leaves an earlier set as it was, with no folder of its own beside it.
    code, _, _ = run("favicon", LOGO, out)
    before = {n: os.path.getmtime(os.path.join(out, n)) for n in os.listdir(out)}
    code, _, err = run("favicon", os.path.join(tmp, "cut.png"), out)
    after = {n: os.path.getmtime(os.path.join(out, n)) for n in os.listdir(out)}
    check("a failure leaves the earlier set", code == 1 and before == after, f"{before} {after}")
    # A folder in the way of one name stops the set before any file of it is moved in.
    os.remove(os.path.join(out, "icon-512.png"))
    os.mkdir(os.path.join(out, "icon-512.png"))
    before = {n: os.path.getmtime(os.path.join(out, n)) for n in os.listdir(out)}
    code, _, err = run("favicon", LOGO, out)
    after = {n: os.path.getmtime(os.path.join(out, n)) for n in os.listdir(out)}
    check("a folder in the way replaces nothing", code == 1 and before == after and
          "icon-512.png in it is a folder" in err and err.count("\n") == 1, f"{before} {after} {err!r}")
    check("no temporary folder is left", not [n for n in os.listdir(tmp) + os.listdir(out) if n.startswith(".")],
          os.listdir(tmp) + os.listdir(out))

    code, _, err = run("favicon", LOGO, os.path.join(tmp, "new") + "/")
    check("a new OUTDIR named with a slash", code == 0 and len(os.listdir(os.path.join(tmp, "new"))) == len(SET) + 1,
          f"{code} {err!r}")
    code, _, err = run("favicon", small, os.path.join(tmp, "up"), "--allow-upscale")
    check("--allow-upscale warns and makes the set", code == 0 and "warning" in err and
          len(os.listdir(os.path.join(tmp, "up"))) == len(SET), f"{code} {err!r}")
    code, _, err = run("favicon", external, os.path.join(tmp, "ext"), "--allow-external")
    listener.close()
    check("--allow-external takes it and fetches nothing", code == 0 and listener.connections == 0,
          f"{code} {err!r} {listener.connections}")
    code, _, err = run("favicon", LOGO)
    check("usage: one operand", code == 2 and "SOURCE and OUTDIR needed" in err, err)

    # Names that are not UTF-8: a manifest and the checks' JSON are UTF-8 all the same.
    code, _, err = run("favicon", LOGO, os.path.join(tmp, "n1"), "--name", b"a\xff")
    check("usage: a --name that is not UTF-8", code == 2 and "--name takes UTF-8 text" in err, f"{code} {err!r}")
    latin = os.path.join(tmp.encode(), b"logo\xe9.svg")
    shutil.copy(LOGO, latin)
    code, _, err = run("favicon", latin, os.path.join(tmp, "n2"))
    with open(os.path.join(tmp, "n2", "site.webmanifest"), encoding="utf-8") as f:
        name = json.load(f)["name"] if code == 0 else None
    check("a file name that is not UTF-8 names the manifest", name == "logo\ufffd", f"{code} {err!r} {name!r}")
    code, out_json, err = run("favicon", "--check", os.path.join(tmp, "n2"), "--html", latin + b".html", "--json")
    try:
        files = {c["file"] for c in json.loads(out_json)}
    except ValueError:
        files = set()
    check("--check --json with a page not named in UTF-8", code == 1 and any("\ufffd" in f for f in files),
          f"{code} {err!r}")


def main():
    finish((test_sets, test_non_square_and_dark, test_check_names_faults, test_bad_input))


main()
