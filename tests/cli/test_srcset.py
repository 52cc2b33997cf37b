"""tintmill srcset by the real binary: the files at each width and format with their real sizes,
orientation, the markup printed for what was written only, whole sets, progress and usage."""
import json
import os
import pty
import re
import struct
import subprocess

from cli_support import BIN, ENV, WEB, check, finish, run


def sizes(paths):
    code, out, err = run("size", "--json", *paths)
    return {e["file"]: (e.get("format"), e.get("width"), e.get("height"), e.get("orientation")) for e in json.loads(out)}


def candidates(srcset):
    return [c.strip().rsplit(" ", 1) for c in srcset.split(", ")]


def test_files_and_markup(tmp):
    # A phone photo turned a quarter (stored 40 x 24, shown 24 x 40): widths above 24 dropped and
    # 24 added once; heights rounded from the shown aspect.
    code, out, err = run("srcset", "--widths", "10,20,30,40", "--formats", "avif,webp,jpg", "--out", tmp,
                         "--alt", "A & B", os.path.join(WEB, "jpeg-orient6.jpg"))
    check("srcset succeeds quietly", code == 0 and err == "", f"{code} {err!r}")
    written = sorted(os.listdir(tmp))
    expected = sorted(f"jpeg-orient6-{w}.{e}" for w in (10, 20, 24) for e in ("avif", "webp", "jpg"))
    check("NAME-W.EXT for each width and format", written == expected, written)
    measured = sizes([os.path.join(tmp, n) for n in written])
    for name in written:
        w = int(re.search(r"-(\d+)\.", name).group(1))
        fmt, width, height, orientation = measured[os.path.join(tmp, name)]
        check(f"{name} is {w} x {round(w * 40 / 24)}, upright", (width, height, orientation) == (w, round(w * 40 / 24), 1),
              measured[os.path.join(tmp, name)])
    lines = out.splitlines()
    check("one picture", lines[0] == "<picture>" and lines[-1] == "</picture>" and len(lines) == 5, out)
    sources = re.findall(r'<source type="([^"]+)" srcset="([^"]+)" sizes="([^"]+)">', out)
    check("a source per format but the last", [s[0] for s in sources] == ["image/avif", "image/webp"], sources)
    img = re.search(r'<img src="([^"]+)" srcset="([^"]+)" sizes="100vw" width="(\d+)" height="(\d+)" '
                    r'alt="A &amp; B" loading="lazy" decoding="async">', out)
    check("the img in the last format, its largest file's size", img is not None and
          img.group(1) == os.path.join(tmp, "jpeg-orient6-24.jpg") and img.group(3, 4) == ("24", "40"), out)
    for srcset in [s[1] for s in sources] + ([img.group(2)] if img else []):
        for url, w in candidates(srcset):
            check(f"w is the real width of {os.path.basename(url)}", measured[url][1] == int(w[:-1]), (url, w))
    # The WebP saver's strip trap: no EXIF chunk, GPS least of all.
    code, _, _ = run("srcset", "--widths", "8", "--formats", "webp", "--out", tmp, os.path.join(WEB, "jpeg-gps.jpg"))
    data = open(os.path.join(tmp, "jpeg-gps-8.webp"), "rb").read()
    chunks, at = [], 12
    while at + 8 <= len(data):
        chunks.append(data[at:at + 4])
        at += 8 + struct.unpack("<I", data[at + 4:at + 8])[0] + 1 & ~1
    check("no metadata in the WebP", code == 0 and b"EXIF" not in chunks and b"XMP " not in chunks, chunks)


def test_kinds(tmp):
    # Every kind it reads makes a set at its shown size (a GIF's is its logical screen's); the
    # 7 x 3 BMP is narrower than 8 and gives its own width instead.
    for name, shown in (("avif-irot.avif", (24, 40)), ("heic-plain.heic", (40, 24)), ("svg-viewbox.svg", (40, 24)),
                        ("jxl-orient6.jxl", (24, 40)), ("webp-animated.webp", (40, 24)),
                        ("../bmp-24bit.bmp", (7, 3)), ("../gif-small-first.gif", (100, 80)),
                        ("avif-sequence.avif", (40, 24))):
        code, out, err = run("srcset", "--widths", "8", "--formats", "png", "--out", tmp, os.path.join(WEB, name))
        w = min(8, shown[0])
        target = os.path.join(tmp, f"{os.path.splitext(os.path.basename(name))[0]}-{w}.png")
        m = sizes([target]).get(target) if code == 0 else None
        check(f"a set from {name}", code == 0 and m is not None and m[1:3] == (w, round(w * shown[1] / shown[0])),
              f"{code} {err!r} {m}")


def test_whole_sets(tmp):
    photo = os.path.join(WEB, "jpeg-orient1.jpg")
    # One file of the set cannot be put in place: none of the set stays, and its markup is not
    # printed; the other image's set is written and printed.
    os.mkdir(os.path.join(tmp, "jpeg-orient1-20.jpg"))
    code, out, err = run("srcset", "--widths", "10,20", "--formats", "webp,jpg", "--out", tmp, photo,
                         os.path.join(WEB, "jpeg-orient6.jpg"))
    left = sorted(os.listdir(tmp))
    check("a failed set leaves nothing of itself", code == 1 and not any(n.startswith("jpeg-orient1-") and
                                                                         n != "jpeg-orient1-20.jpg" for n in left) and
          not any(n.startswith(".") for n in left), f"{code} {left}")
    check("its error is one line", err.count("\n") == 1 and "jpeg-orient1-20.jpg" in err, err)
    check("the other set is written and printed", out.count("<picture>") == 1 and "jpeg-orient6-20.webp" in out and
          "jpeg-orient1" not in out and "jpeg-orient6-20.jpg" in left, out)
    # A broken image: one line, nothing written for it.
    broken = os.path.join(tmp, "half.webp")
    data = open(os.path.join(WEB, "webp-lossy.webp"), "rb").read()
    open(broken, "wb").write(data[:len(data) // 2])
    code, out, err = run("srcset", "--out", tmp, broken)
    check("a broken image refused", code == 1 and out == "" and err.startswith(f"tintmill: {broken}: ") and
          not any(n.startswith("half-") for n in os.listdir(tmp)), f"{code} {err!r}")
    code, out, err = run("srcset", "--out", os.path.join(tmp, "missing"), photo)
    check("an absent folder", code == 1 and out == "" and "Cannot create file" in err, f"{code} {err!r}")
    code, out, err = run("srcset", "--out", tmp, photo, photo)
    check("two images of one name", code == 1 and out.count("<picture>") == 1 and "Same name" in err, f"{code} {err!r}")


def test_usage(tmp):
    photo = os.path.join(WEB, "jpeg-orient1.jpg")
    for args in (["--widths", "0", photo], ["--widths", "10,x", photo], ["--widths", "10,", photo],
                 ["--formats", "gif", photo], ["--formats", "jpg,jpeg", photo], [], ["--widths", "10", "--widths", "20", photo]):
        code, out, err = run("srcset", *args, cwd=tmp)
        check(f"usage error {args}", code == 2 and out == "" and err.startswith("tintmill: srcset: "), f"{code} {err!r}")
    check("nothing written by a usage error", os.listdir(tmp) == [], os.listdir(tmp))
    code, out, _ = run("srcset", "--help")
    code2, out2, _ = run("help", "srcset")
    check("srcset --help and help srcset are one text", code == 0 and code2 == 0 and out == out2 and "--widths" in out)


def test_progress(tmp):
    # On a terminal a set that takes over a second shows its progress on stderr; one that is
    # quick shows none, and without a terminal only --progress gives lines.
    big = os.path.join(tmp, "big.jpg")
    subprocess.run(["vips", "gaussnoise", big + "[Q=90]", "3000", "2000"], check=True)

    def on_terminal(*args):
        pid, fd = pty.fork()
        if pid == 0:
            os.execve(BIN, [BIN, *args], ENV)
        text = b""
        while True:
            try:
                chunk = os.read(fd, 4096)
            except OSError:
                break
            if not chunk:
                break
            text += chunk
        _, status = os.waitpid(pid, 0)
        return os.waitstatus_to_exitcode(status), text.decode("utf-8", "replace")

    code, text = on_terminal("srcset", "--formats", "avif,webp,jpg", "--out", tmp, big)
    check("progress on a terminal for a long set", code == 0 and "\rtintmill: srcset: " in text and "of 12 files" in text,
          text[-300:])
    code, text = on_terminal("srcset", "--widths", "8", "--out", tmp, os.path.join(WEB, "jpeg-orient1.jpg"))
    check("none for a quick one", code == 0 and "tintmill: srcset:" not in text, text)
    code, out, err = run("srcset", "--widths", "8,9", "--formats", "webp,jpg", "--progress", "--out", tmp,
                         os.path.join(WEB, "jpeg-orient1.jpg"))
    check("--progress gives a line per file", code == 0 and err.splitlines() ==
          [f"tintmill: srcset: {n} of 4 files" for n in range(1, 5)], err)


def main():
    finish((test_files_and_markup, test_kinds, test_whole_sets, test_usage, test_progress))


main()
