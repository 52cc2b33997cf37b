"""The command line through the real binary: each command's output, its errors and its status."""
import json
import os
import shutil
import stat
import struct
import subprocess
import tempfile

from cli_support import BIN, ENV, IMAGES, SOURCE_DIR, check, finish

ICONS = os.path.join(SOURCE_DIR, "tests", "fixtures", "icons")


def run(*args, cwd=None):
    # Standard input is a pipe that stays open: a command that read it would hang here.
    p = subprocess.Popen([BIN, *args], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         env=ENV, cwd=cwd)
    try:
        out, err = p.communicate(timeout=20)
    finally:
        if p.poll() is None:
            p.kill()
    return p.returncode, out.decode(), err.decode()


def expect(name, args, status, out=None, err_lines=None, cwd=None):
    code, o, e = run(*args, cwd=cwd)
    ok = code == status and (out is None or o == out)
    lines = e.splitlines()
    if err_lines is not None:
        ok = ok and lines == err_lines
    check(name, ok, f"status {code}, stdout {o!r}, stderr {e!r}")
    return o


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n"
    return struct.unpack(">II", head[16:24])


def test_start_and_help():
    expect("version", ["--version"], 0, "tintmill 1.11\n", [])
    code, out, _ = run("--help")
    check("help lists every command", code == 0 and all(c in out for c in
          ("size", "convert", "icons", "colour", "contrast", "entity", "palette")), out)
    for command in ("size", "convert", "icons", "colour", "contrast", "entity", "palette"):
        code, out, err = run(command, "--help")
        check(f"{command} --help", code == 0 and out.startswith(f"Usage: tintmill {command}") and err == "", out + err)
    for args in (["bogus"], ["size"], ["size", "--nope", "x.png"], ["convert", "a.bmp"], ["convert", "a.txt", "b.jpg"],
                 ["icons"], ["icons", "--png"], ["colour"], ["colour", "red", "blue"], ["contrast", "red"], ["entity"]):
        code, out, err = run(*args)
        check(f"usage error {args}", code == 2 and out == "" and err.startswith("tintmill: "), f"{code} {err!r}")
    # Nothing linked from Qt: the command line is not the desktop.
    needed = subprocess.run(["readelf", "-d", BIN], capture_output=True, text=True).stdout
    check("links no Qt", "NEEDED" in needed and "Qt" not in needed, needed)
    # colour, contrast and palette run a program of their own that loads nothing but the C and
    # C++ runtimes: none of the other commands' libraries weighs on their start.
    colour = os.path.join(os.path.dirname(BIN), "tintmill-colour")
    needed = subprocess.run(["readelf", "-d", colour], capture_output=True, text=True).stdout
    libraries = {line.split("[")[1].split("]")[0] for line in needed.splitlines() if "(NEEDED)" in line}
    # A sanitized build adds the sanitizers' own runtimes, and nothing else.
    libraries -= {"libasan.so.8", "libubsan.so.1"}
    check("the colour commands load only the runtimes",
          libraries and libraries <= {"libc.so.6", "libm.so.6", "libstdc++.so.6", "libgcc_s.so.1"}, needed)


def test_colour():
    expected = ("hex #336699\nHEX 336699\nshort #369\nrgb rgb(51 102 153)\nhsl hsl(210 50% 40%)\n"
                "hwb hwb(210 20% 40%)\noklch oklch(49.93% 0.0987 250.43)\nname -\nnearest-name steelblue\n"
                "browser 336699\n"
                # The lines added after today's.
                "alpha 1\noklab oklab(49.93% -0.0330 -0.0930)\nlab lab(41.52 -4.57 -33.49)\nlch lch(41.52 33.80 262.23)\n"
                "p3 color(display-p3 0.2499 0.3952 0.5840)\ngamut srgb\n")
    for value in ("336699", "#336699", "#369", "$336699", "rgb(51 102 153)", "rgb(51, 102, 153)",
                  "hsl(210 50% 40%)", "RGB(51 102 153)", "#336699".upper()):
        expect(f"colour {value}", ["colour", value], 0, expected, [])
    out = expect("colour name", ["colour", "DarkOrange"], 0)
    check("colour name lines", out.splitlines()[1] == "HEX FF8C00" and "name darkorange" in out.splitlines(), out)
    expect("colour unknown", ["colour", "#12345"], 1, "",
           ["tintmill: #12345: Unknown colour value: #: expected 3, 4, 6 or 8 hexadecimal digits"])
    expect("colour stops where expected", ["colour", "oklch(60% x 250)"], 1, "",
           ["tintmill: oklch(60% x 250): Unknown colour value: oklch(): expected a number, percentage or 'none' for chroma"])
    expect("colour unknown name", ["colour", "whit"], 1, "", ["tintmill: whit: Unknown colour value"])
    out = expect("colour wide gamut", ["colour", "color(display-p3 1 0 0)"], 0)
    lines = out.splitlines()
    check("colour keeps today's lines first", [l.split(" ")[0] for l in lines] ==
          ["hex", "HEX", "short", "rgb", "hsl", "hwb", "oklch", "name", "nearest-name", "browser",
           "alpha", "oklab", "lab", "lch", "p3", "gamut"], out)
    check("colour maps into sRGB", "rgb rgb(255 11 12)" in lines and "gamut p3, mapped into srgb" in lines
          and "p3 color(display-p3 1.0000 0.0000 0.0000)" in lines, out)
    out = expect("colour json", ["colour", "--json", "#3369"], 0)
    obj = json.loads(out)
    check("colour json fields", obj["hex"] == "#333366" and obj["alpha"] == 0.6 and obj["gamut"] == "srgb"
          and obj["mapped"] is False, out)
    out = expect("colour cvd", ["colour", "--cvd", "red"], 0)
    check("colour cvd lines", [l.split(" ")[0] for l in out.splitlines()[-4:]] ==
          ["protanopia", "deuteranopia", "tritanopia", "achromatopsia"], out)
    for value in ("oklch(60% 0.15 250)", "rgb(51 102 153 / 50%)", "rebeccapurple", "grey",
                  "color-mix(in oklch, red, blue)", "rgb(from red r g calc(b + 20))"):
        expect(f"colour {value}", ["colour", value], 0)


def test_contrast():
    expect("contrast #777 on white", ["contrast", "#777", "white"], 0,
           "4.47:1\nAA normal fail\nAA large pass\nAAA normal fail\nAAA large fail\nnon-text pass\n", [])
    expect("contrast black on white", ["contrast", "black", "#FFF"], 0,
           "21.00:1\nAA normal pass\nAA large pass\nAAA normal pass\nAAA large pass\nnon-text pass\n", [])
    expect("contrast unknown", ["contrast", "black", "whit"], 1, "", ["tintmill: whit: Unknown colour value"])
    expect("contrast translucent background", ["contrast", "rgb(0 0 0 / 50%)", "rgb(255 255 255 / 50%)"], 0,
           "2.61:1 to 3.97:1\nAA normal fail\nAA large fail\nAAA normal fail\nAAA large fail\nnon-text fail\n", [])
    out = expect("contrast suggest", ["contrast", "--suggest", "#777", "white"], 0)
    check("contrast suggest lines", "suggest foreground AA normal #767676 4.54:1 deltaEOK 0.0012" in out.splitlines()
          and "suggest background AAA normal none" in out.splitlines(), out)
    # Over a translucent background the suggested foreground passes on both pages, by the
    # command's own verdict; over white alone, the lighter page, it would not over black.
    pale = "rgb(255 255 255 / 0.9)"
    out = expect("contrast suggest translucent", ["contrast", "--suggest", "#777", pale], 0)
    for level in ("AA normal", "AAA normal"):
        line = next(l for l in out.splitlines() if l.startswith(f"suggest foreground {level} "))
        _, verdict, _ = run("contrast", line.split()[4], pale)
        check(f"suggested {level} foreground passes over a translucent background",
              f"{level} pass" in verdict.splitlines(), line + "\n" + verdict)
    # Half black spans black to mid grey: no foreground reaches 4.5 against both.
    out = expect("contrast suggest none over both pages", ["contrast", "--suggest", "white", "rgb(0 0 0 / 0.5)"], 0)
    check("no foreground passes over both pages", "suggest foreground AA normal none" in out.splitlines(), out)
    expect("contrast matrix", ["contrast", "--matrix", "red", "white", "black"], 0,
           "        red     white   black\nred     1.00    3.99    5.25\nwhite   3.99    1.00    21.00\n"
           "black   5.25    21.00   1.00\n", [])
    out = expect("contrast matrix json", ["contrast", "--matrix", "--json", "red", "white"], 0)
    check("contrast matrix json", json.loads(out) == {"colours": ["red", "white"], "ratios": [[1.0, 3.99], [3.99, 1.0]]}, out)
    expect("contrast matrix csv", ["contrast", "--matrix", "--csv", "red", "white"], 0,
           '"","red","white"\n"red",1.00,3.99\n"white",3.99,1.00\n', [])
    with tempfile.TemporaryDirectory() as d:
        palette = os.path.join(d, "palette.txt")
        with open(palette, "w") as f:
            f.write("#000\n\nwhite\n")
        out = expect("contrast palette html", ["contrast", "--palette", palette, "--html"], 0)
        check("contrast palette html", out.startswith("<!DOCTYPE html>") and "21.00" in out and "rgb(255, 255, 255)" in out, out)
        # A byte order mark before the first colour, CRLF lines, and a bad line named by its number.
        for name, data, status, err in [
                ("a byte order mark", b"\xef\xbb\xbf#000\r\nwhite\r\n", 0, []),
                ("a bad line", b"#000\n\nnotacolour\n", 1,
                 [f"tintmill: {palette}:3: notacolour: Unknown colour value"])]:
            with open(palette, "wb") as f:
                f.write(data)
            expect(f"contrast palette: {name}", ["contrast", "--palette", palette], status,
                   "        #000    white\n#000    1.00    21.00\nwhite   21.00   1.00\n" if status == 0 else "", err)
    expect("contrast matrix too many", ["contrast", "--matrix"] + ["red"] * 65, 2)
    # A ratio of 4.49999999999 shows 4.49, never the limit it fails.
    expect("contrast just below 4.5", ["contrast", "#2671e5", "#060201"], 0,
           "4.49:1\nAA normal fail\nAA large pass\nAAA normal fail\nAAA large fail\nnon-text pass\n", [])


def test_palette():
    expect("palette gpl", ["palette", "--format", "gpl", "red", "#336699"], 0,
           "GIMP Palette\nName: Tintmill\nColumns: 0\n#\n255   0   0\tred\n 51 102 153\tcolour-1\n", [])
    with tempfile.TemporaryDirectory() as d:
        sheet = os.path.join(d, "site.css")
        with open(sheet, "w") as f:
            f.write(":root { --brand: #336699; }\n.a:hover { color: oklch(60% 0.15 250 / 50%); }\n")
        tokens = json.loads(expect("palette tokens", ["palette", "--from", sheet, "--format", "tokens"], 0))
        check("palette tokens", tokens["brand"] == {"$type": "color", "$value": {
            "colorSpace": "oklch", "components": [0.4993, 0.0987, 250.43], "alpha": 1, "hex": "#336699"}}
              and tokens["colour-1"]["$value"]["alpha"] == 0.5, tokens)
        plain = json.loads(expect("palette json", ["palette", "--from", sheet, "--format", "json"], 0))
        check("palette json", [e["name"] for e in plain] == ["brand", "colour-1"] and plain[0]["hex"] == "#336699", plain)
    for args in (["palette", "red"], ["palette", "--format", "pdf", "red"], ["palette", "--format", "gpl"],
                 ["palette", "--format", "gpl", "--format", "css", "red"]):
        code, out, err = run(*args)
        check(f"palette usage {args}", code == 2 and out == "" and err.startswith("tintmill: palette: "), err)
    expect("palette unknown colour", ["palette", "--format", "css", "reddish"], 1, "", ["tintmill: reddish: Unknown colour value"])
    # The error names the word as one line, as colour's does.
    expect("palette unknown colour on one line", ["palette", "--format", "css", "red\nish"], 1, "",
           ["tintmill: red\\nish: Unknown colour value: unexpected text after the colour"])
    # --picks reads the file the screen picker keeps; none yet, or a damaged one, is an empty palette.
    with tempfile.TemporaryDirectory() as d:
        state_before = ENV.get("XDG_STATE_HOME")
        ENV["XDG_STATE_HOME"] = d
        try:
            expect("palette no picks", ["palette", "--picks", "--format", "gpl"], 0,
                   "GIMP Palette\nName: Tintmill\nColumns: 0\n#\n", [])
            os.makedirs(os.path.join(d, "tintmill"))
            with open(os.path.join(d, "tintmill", "picks"), "w") as f:
                f.write("#ff8000\n#336699\n")
            expect("palette picks", ["palette", "--picks", "--format", "gpl"], 0,
                   "GIMP Palette\nName: Tintmill\nColumns: 0\n#\n255 128   0\tpick-1\n 51 102 153\tpick-2\n", [])
            with open(os.path.join(d, "tintmill", "picks"), "w") as f:
                f.write("#ff8000\n#3366\n")
            expect("palette damaged picks", ["palette", "--picks", "--format", "gpl"], 0,
                   "GIMP Palette\nName: Tintmill\nColumns: 0\n#\n", [])
            code, out, err = run("palette", "--picks", "red", "--format", "gpl")
            check("palette picks and colours", code == 2 and "either --from FILE, --picks or colours" in err, err)
        finally:
            ENV.pop("XDG_STATE_HOME")
            if state_before is not None:
                ENV["XDG_STATE_HOME"] = state_before


def test_entity():
    eacute = "é\tU+00E9\t&eacute;\t&#233;\t&#xE9;\tLATIN SMALL LETTER E WITH ACUTE\n"
    for q in ("eacute", "&eacute;", "eacute;", "é", "U+00E9", "&#233;", "&#xe9;"):
        expect(f"entity {q}", ["entity", q], 0, eacute, [])
    expect("entity two code points", ["entity", "fjlig"], 0,
           "fj\tU+0066 U+006A\t&fjlig;\t&#102;&#106;\t&#x66;&#x6A;\tLATIN SMALL LETTER F + LATIN SMALL LETTER J\n", [])
    out = expect("entity words", ["entity", "greek", "small", "letter", "alpha"], 0)
    check("entity words finds alpha", out.splitlines()[0].startswith("α\tU+03B1\t&alpha;"), out)
    expect("entity unknown", ["entity", "&nope;"], 1, "", ["tintmill: &nope;: Unknown entity"])


def test_size(tmp):
    jpeg, gif, bmp = (os.path.join(IMAGES, n) for n in ("jpeg-48x32.jpg", "gif-no-table.gif", "bmp-24bit.bmp"))
    expect("size lines", ["size", jpeg, gif, bmp], 0,
           f'<img src="{jpeg}" width="48" height="32" alt="">\n<img src="{gif}" width="3" height="2" alt="">\n'
           f'<img src="{bmp}" width="7" height="3" alt="">\n', [])
    # The source as given, escaped as the viewer page escapes it.
    odd = os.path.join(tmp, 'a&b "#1?%.png')
    shutil.copy(os.path.join(IMAGES, "png-5x3.png"), odd)
    expect("size escapes the source", ["size", 'a&b "#1?%.png'], 0,
           '<img src="a&amp;b &quot;%231%3F%25.png" width="5" height="3" alt="">\n', [], cwd=tmp)
    fifo = os.path.join(tmp, "pipe.bmp")
    os.mkfifo(fifo)
    folder = os.path.join(tmp, "folder.png")
    os.mkdir(folder)
    missing = os.path.join(tmp, "missing.gif")
    bad = os.path.join(IMAGES, "bmp-truncated.bmp")
    noext = os.path.join(tmp, "noextension")
    shutil.copy(jpeg, noext)
    device = os.path.join(tmp, "zero.gif")
    os.symlink("/dev/zero", device)
    # A sparse file: past the limit of what is read whole, though nearly nothing is on disk.
    huge = os.path.join(tmp, "huge.bmp")
    with open(huge, "wb") as f:
        f.truncate((1 << 30) + 1)
    # Every file is tried; the failures say why, each in one line, and the status is 1. A file
    # that cannot be read says what it is when that is the reason.
    code, out, err = run("size", fifo, jpeg, folder, missing, bad, noext, device, huge)
    check("size failures", code == 1 and out == f'<img src="{jpeg}" width="48" height="32" alt="">\n' and
          err.splitlines() == [f"tintmill: {fifo}: Cannot open file {fifo}: not a regular file",
                               f"tintmill: {folder}: Cannot open file {folder}: a folder",
                               f"tintmill: {missing}: Cannot open file {missing}",
                               f"tintmill: {bad}: Bitmap image is not valid",
                               f"tintmill: {noext}: Image cannot be determined",
                               f"tintmill: {device}: Cannot open file {device}: a device",
                               f"tintmill: {huge}: Cannot open file {huge}: larger than 1024 MiB"],
          f"{code} {out!r} {err!r}")
    code, out, err = run("size", "--json", jpeg, bad)
    ok = code == 1
    try:
        ok = ok and json.loads(out) == [{"file": jpeg, "format": "jpeg", "width": 48, "height": 32,
                                         "stored_width": 48, "stored_height": 32, "orientation": 1, "frames": 1},
                                        {"file": bad, "error": "Bitmap image is not valid"}]
    except ValueError:
        ok = False
    check("size --json", ok, f"{code} {out!r}")


def test_size_web_formats(tmp):
    web = os.path.join(IMAGES, "web")
    # name: format, shown width and height, stored width and height, orientation, frames
    rows = {
        "jpeg-orient6.jpg": ("jpeg", 24, 40, 40, 24, 6, 1),
        "jpeg-orient3.jpg": ("jpeg", 40, 24, 40, 24, 3, 1),
        "webp-animated.webp": ("webp", 40, 24, 40, 24, 1, 3),
        "avif-irot.avif": ("avif", 24, 40, 40, 24, 8, 1),
        "avif-clap.avif": ("avif", 30, 20, 40, 24, 1, 1),
        "avif-sequence.avif": ("avif", 40, 24, 40, 24, 1, 3),
        "heic-plain.heic": ("heif", 40, 24, 40, 24, 1, 1),
        "jxl-orient6.jxl": ("jxl", 24, 40, 40, 24, 6, 1),
        "svg-width-only.svg": ("svg", 80, 48, 80, 48, 1, 1),
        "apng-3frames.png": ("png", 40, 24, 40, 24, 1, 3),
    }
    files = [os.path.join(web, n) for n in rows]
    code, out, err = run("size", "--json", *files)
    try:
        got = json.loads(out)
    except ValueError:
        got = []
    want = [{"file": f, "format": r[0], "width": r[1], "height": r[2], "stored_width": r[3],
             "stored_height": r[4], "orientation": r[5], "frames": r[6]} for f, r in zip(files, rows.values())]
    check("size --json of the web formats", code == 0 and err == "" and got == want, f"{code} {out!r} {err!r}")
    # The markup takes the displayed size: a phone photo turned upright is higher than wide.
    expect("size markup is the displayed size", ["size", files[0], files[3]], 0,
           f'<img src="{files[0]}" width="24" height="40" alt="">\n<img src="{files[3]}" width="24" height="40" alt="">\n', [])
    # .apng is read whole; a hostile SVG and a cut file are one line each and status 1.
    apng = os.path.join(tmp, "moving.apng")
    shutil.copy(os.path.join(web, "apng-3frames.png"), apng)
    expect("size .apng", ["size", apng], 0, f'<img src="{apng}" width="40" height="24" alt="">\n', [])
    cut = os.path.join(tmp, "cut.avif")
    with open(os.path.join(web, "avif-plain.avif"), "rb") as f, open(cut, "wb") as g:
        g.write(f.read()[:-1])
    refused = [os.path.join(web, n) for n in ("svg-laughs.svg", "svg-external.svg")] + [cut]
    expect("size refuses hostile and cut files", ["size", *refused], 1, "",
           [f"tintmill: {f}: Image cannot be determined" for f in refused])


def test_command_line_slips(tmp):
    """No word is quietly dropped: a repeated option, an empty value and an unknown help topic are
    usage errors, and a name in an error line is escaped so the line stays one line."""
    d, e = os.path.join(tmp, "d"), os.path.join(tmp, "e")
    os.mkdir(d)
    os.mkdir(e)
    dll = os.path.join(ICONS, "icons64.exe")
    rows = [
        ("repeated --png", ["icons", "--png", d, "--png", e, dll], "tintmill: icons: option --png given twice"),
        ("repeated across forms", ["icons", f"--ico={d}", "--ico", e, dll], "tintmill: icons: option --ico given twice"),
        ("empty --png=", ["icons", "--png=", dll], "tintmill: icons: option --png needs a folder, not an empty name"),
        ("empty --ico word", ["icons", "--ico", "", dll],
         "tintmill: icons: option --ico needs a folder, not an empty name"),
        ("repeated --json", ["size", "--json", "--json", dll], "tintmill: size: option --json given twice"),
        ("flag with a value", ["size", "--json=yes", dll], "tintmill: size: option --json takes no value"),
        ("option with a newline", ["size", "--a\nb", dll], "tintmill: size: unknown option --a\\nb"),
        ("command with a newline", ["a\nb"], "tintmill: unknown command 'a\\nb'"),
        ("help of nothing known", ["help", "nonsense"], "tintmill: help: unknown command 'nonsense'"),
        ("help of two", ["help", "size", "icons"], "tintmill: help: one COMMAND needed"),
        # An option that takes a value, not a folder, says so.
        ("empty --alt", ["srcset", "--alt=", dll], "tintmill: srcset: option --alt needs a value, not an empty one"),
        ("--quality last", ["convert", dll, "out.png", "--quality"], "tintmill: convert: option --quality needs a value"),
        ("empty --out", ["srcset", "--out", "", dll], "tintmill: srcset: option --out needs a folder, not an empty name"),
    ]
    for name, args, first_line in rows:
        code, out, err = run(*args)
        lines = err.splitlines()
        check(f"slip: {name}", code == 2 and out == "" and len(lines) == 2 and lines[0] == first_line and
              lines[1].startswith("Try 'tintmill "), f"{code} {out!r} {err!r}")
    check("nothing written on a slip", os.listdir(d) == [] and os.listdir(e) == [], os.listdir(d) + os.listdir(e))
    for command in ("size", "convert", "icons", "colour", "contrast", "entity", "color", "favicon"):
        _, own, _ = run(command, "--help")
        expect(f"help {command}", ["help", command], 0, own, [])
    check("help color is colour's", run("help", "color")[1].startswith("Usage: tintmill colour"))
    expect("help alone", ["help"], 0, run("--help")[1], [])


def test_exact_names(tmp):
    """Each rule of the escapes, a file per case: the markup names that file, JSON is UTF-8 with
    "file_bytes" for a name that is not, and an error line stays one line."""
    png = os.path.join(IMAGES, "png-5x3.png")
    rows = [
        ("newline", "a\nb.png", "a%0Ab.png"),
        ("tab", "a\tb.png", "a%09b.png"),
        ("escape", "\x1b[1m.png", "%1B[1m.png"),
        ("backslash", "a\\b.png", "a%5Cb.png"),
        ("colon before the first slash", "c:x.png", "c%3Ax.png"),
        ("leading space", " a.png", "%20a.png"),
        ("not UTF-8", os.fsdecode(b"caf\xe9.png"), "caf%E9.png"),
        ("overlong UTF-8", os.fsdecode(b"\xc0\xaf.png"), "%C0%AF.png"),
        ("UTF-8 kept", "caf\u00e9.png", "caf\u00e9.png"),
    ]
    for name, file, src in rows:
        shutil.copy(png, os.path.join(tmp, file))
        expect(f"src: {name}", ["size", file], 0, f'<img src="{src}" width="5" height="3" alt="">\n', [], cwd=tmp)
    code, out, _ = run("size", "--json", *(file for _, file, _ in rows), cwd=tmp)
    entries = json.loads(out) if code == 0 else []
    ok = len(entries) == len(rows)
    for entry, (_, file, _) in zip(entries, rows):
        raw = os.fsencode(file)
        ok = ok and entry["file"] == raw.decode("utf-8", "replace")
        ok = ok and entry.get("file_bytes") == (None if _is_utf8(raw) else list(raw))
    check("size --json is UTF-8 and gives the bytes", ok, out)
    code, out, err = run("size", "--json", os.fsdecode(b"miss\ning\xff.gif"), cwd=tmp)
    entries = json.loads(out)
    check("json error entry", code == 1 and entries[0]["file_bytes"] == list(b"miss\ning\xff.gif") and
          err == "tintmill: miss\\ning\\xFF.gif: Cannot open file miss\\ning\\xFF.gif\n", f"{out!r} {err!r}")
    for query in (b"\xc0\xaf", b"\xe0\x80\xaf", b"\xc1\x81", b"\xed\xa0\x80", b"\xf4\x90\x80\x80"):
        shown = "".join(f"\\x{b:02X}" for b in query)
        expect(f"entity refuses {shown}", ["entity", os.fsdecode(query)], 1, "", [f"tintmill: {shown}: Not valid UTF-8"])


def _is_utf8(raw):
    try:
        raw.decode("utf-8")
        return True
    except UnicodeDecodeError:
        return False


def listing(folder):
    return sorted(os.listdir(folder))


def test_convert(tmp):
    bmp = os.path.join(IMAGES, "bmp-24bit.bmp")
    out_jpg = os.path.join(tmp, "out.jpg")
    expect("convert bmp to jpeg", ["convert", bmp, out_jpg], 0, "", [])
    with open(out_jpg, "rb") as f:
        check("jpeg written", f.read(2) == b"\xff\xd8")
    out_bmp = os.path.join(tmp, "back.BMP")
    expect("convert jpeg to bmp", ["convert", out_jpg, out_bmp], 0, "", [])
    with open(out_bmp, "rb") as f:
        head = f.read(26)
    check("bmp written", head[:2] == b"BM" and struct.unpack("<ii", head[18:26]) == (7, 3), head)
    # A failure leaves the earlier output as it was, and no temporary file beside it.
    before = listing(tmp)
    with open(out_jpg, "rb") as f:
        earlier = f.read()
    bad = os.path.join(IMAGES, "bmp-truncated.bmp")
    expect("convert bad input", ["convert", bad, out_jpg], 1, "", [f"tintmill: {bad}: Bitmap image is not valid"])
    not_jpeg = os.path.join(IMAGES, "jpeg-not-jpeg.jpg")
    code, _, err = run("convert", not_jpeg, out_bmp)
    check("convert libjpeg error", code == 1 and err.startswith(f"tintmill: {not_jpeg}: JPEG error #"), err)
    fifo = os.path.join(tmp, "in.bmp")
    os.mkfifo(fifo)
    expect("convert fifo input", ["convert", fifo, out_jpg], 1, "",
           [f"tintmill: {fifo}: Cannot open file {fifo}: not a regular file"])
    os.unlink(fifo)
    with open(out_jpg, "rb") as f:
        check("earlier output intact", f.read() == earlier)
    check("no partial files", listing(tmp) == before, listing(tmp))
    two_dots = os.path.join(tmp, "out.old.jpg")
    expect("convert two dots", ["convert", bmp, two_dots], 1, "", [f"tintmill: {two_dots}: Invalid file name"])
    unwritable = "/proc/out.jpg"
    expect("convert unwritable", ["convert", bmp, unwritable], 1, "",
           [f"tintmill: {unwritable}: Cannot create file {unwritable}"])


def test_icons(tmp):
    dll = os.path.join(ICONS, "icons64.exe")
    expect("icons count", ["icons", dll], 0, "9\n", [])
    expect("icons of an ico", ["icons", os.path.join(ICONS, "png.ico")], 0, "1\n", [])
    pngs, icos = os.path.join(tmp, "png"), os.path.join(tmp, "ico")
    os.mkdir(pngs)
    os.mkdir(icos)
    # Group 8 of the fixture is no icon: it is reported, and every other icon is still written.
    bad_group = f"tintmill: {dll}: Icon 8: Icon image is not valid"
    expect("icons written", ["icons", "--png", pngs, "--ico", icos, dll], 1, "9\n", [bad_group])
    check("png names", listing(pngs) == [f"icons64-{i}.png" for i in range(8)], listing(pngs))
    check("png sizes", all(png_size(os.path.join(pngs, n)) == (32, 32) for n in listing(pngs)))
    check("ico files", listing(icos) == [f"icons64-{i}.ico" for i in range(8)] and
          all(os.path.getsize(os.path.join(icos, n)) == 766 for n in listing(icos)), listing(icos))
    # A PNG-compressed icon is decoded without Qt.
    expect("png icon", ["icons", "--png", pngs, os.path.join(ICONS, "png.ico")], 0, "1\n", [])
    check("png icon written", png_size(os.path.join(pngs, "png-0.png")) == (32, 32))
    expect("icons unwritable folder", ["icons", "--png", "/proc", dll], 1, "9\n",
           ["tintmill: /proc/icons64-0.png: Cannot create file /proc/icons64-0.png", bad_group])
    expect("icons missing folder", ["icons", "--ico", os.path.join(tmp, "none"), dll], 1, "",
           [f"tintmill: {os.path.join(tmp, 'none')}: Not a folder"])
    text = os.path.join(IMAGES, "make-fixtures.py")
    expect("icons none", ["icons", text], 1, "", [f"tintmill: {text}: No icons in file"])
    expect("icons folder as file", ["icons", tmp], 1, "", [f"tintmill: {tmp}: Cannot open file {tmp}: a folder"])


def pe_with_groups(groups, image, listings):
    """A 32-bit PE whose one resource section holds one icon image and `groups` icon groups,
    each listing that image `listings` times."""
    f = bytearray(0x200)
    f[0:2] = b"MZ"
    struct.pack_into("<I", f, 0x3C, 0x40)
    f[0x40:0x44] = b"PE\0\0"
    struct.pack_into("<HH", f, 0x44, 0x14C, 1)  # machine, one section
    struct.pack_into("<H", f, 0x54, 224)  # optional header size
    opt = 0x58
    struct.pack_into("<H", f, opt, 0x10B)
    struct.pack_into("<I", f, opt + 92, 16)  # data directories
    section = opt + 224
    f[section:section + 5] = b".rsrc"
    # The tree: root (types 3 and 14), the icon directory, the group directory, two data
    # entries, the one group directory all groups share, then the image.
    root, icon_dir, group_dir = 0, 32, 56
    icon_data = group_dir + 16 + 8 * groups
    group_data = icon_data + 16
    group = group_data + 16
    image_at = group + 6 + 14 * listings
    r = bytearray(image_at + len(image))
    struct.pack_into("<H", r, root + 14, 2)
    struct.pack_into("<IIII", r, root + 16, 3, 0x80000000 | icon_dir, 14, 0x80000000 | group_dir)
    struct.pack_into("<H", r, icon_dir + 14, 1)
    struct.pack_into("<II", r, icon_dir + 16, 1, icon_data)
    struct.pack_into("<H", r, group_dir + 14, groups)
    for i in range(groups):
        struct.pack_into("<II", r, group_dir + 16 + 8 * i, i + 1, group_data)
    rva = 0x1000
    struct.pack_into("<II", r, icon_data, rva + image_at, len(image))
    struct.pack_into("<II", r, group_data, rva + group, 6 + 14 * listings)
    struct.pack_into("<HHH", r, group, 0, 1, listings)
    for e in range(listings):
        struct.pack_into("<BBBBHHIH", r, group + 6 + 14 * e, 0, 0, 0, 0, 1, 32, len(image), 1)
    r[image_at:] = image
    struct.pack_into("<I", f, opt + 96 + 16, rva)
    struct.pack_into("<I", f, opt + 96 + 20, len(r))
    struct.pack_into("<IIII", f, section + 8, len(r), rva, len(r), 0x200)
    return bytes(f + r)


def first_scan_end(jpeg):
    """The offset of the first marker after the first scan's entropy-coded data."""
    sos = jpeg.index(b"\xff\xda")
    i = sos + 2 + struct.unpack(">H", jpeg[sos + 2:sos + 4])[0]
    while True:
        i = jpeg.index(b"\xff", i)
        if jpeg[i + 1] != 0 and not 0xD0 <= jpeg[i + 1] <= 0xD7:
            return sos, i
        i += 2


# Small files that declare much more than they hold: each ends with one line on stderr and
# status 1, or with the right output, and leaves no file it did not finish.
def test_bounded_work(tmp):
    with open(os.path.join(IMAGES, "jpeg-progressive.jpg"), "rb") as f:
        prog = f.read()
    sos, end = first_scan_end(prog)
    header = prog[sos:end].split(b"\xff\xda")[1][:12]
    many = os.path.join(tmp, "many-scans.jpg")
    with open(many, "wb") as f:
        # The first scan whole, then its header 20,000 times over: 280 KB.
        f.write(prog[:end] + (b"\xff\xda" + header) * 20000 + prog[end:])
    out_bmp = os.path.join(tmp, "out.bmp")
    no_scan = os.path.join(IMAGES, "jpeg-no-scan.jpg")
    expect("jpeg of 20000 scans", ["convert", many, out_bmp], 1, "",
           [f"tintmill: {many}: JPEG image has more than 100 scans"])
    expect("jpeg with no scan data", ["convert", no_scan, out_bmp], 1, "",
           [f"tintmill: {no_scan}: JPEG image has no complete scan: Corrupt JPEG data: premature end of data segment"])
    cut_baseline = os.path.join(IMAGES, "jpeg-cut-baseline.jpg")
    expect("jpeg cut in its only scan", ["convert", cut_baseline, out_bmp], 1, "",
           [f"tintmill: {cut_baseline}: JPEG image has no complete scan: Premature end of JPEG file"])
    check("refused jpegs leave no file", listing(tmp) == ["many-scans.jpg"], listing(tmp))
    # Cut after its first scans: libjpeg's warning is told and what it decoded is written.
    cut = os.path.join(IMAGES, "jpeg-cut-progressive.jpg")
    expect("jpeg cut after its first scan", ["convert", cut, out_bmp], 1, "",
           [f"tintmill: {cut}: JPEG warning #120: Premature end of JPEG file"])
    with open(out_bmp, "rb") as f:
        head = f.read(26)
    check("what was decoded is written", head[:2] == b"BM" and struct.unpack("<ii", head[18:26]) == (48, 32), head)
    # 1 KB of RLE8 declaring 16384 x 8192 whose stream runs out: refused from its bytes alone.
    rle = os.path.join(IMAGES, "bmp-rle8-cut-huge.bmp")
    expect("rle8 cut short: size", ["size", rle], 1, "", [f"tintmill: {rle}: Bitmap image is not valid"])
    out_jpg = os.path.join(tmp, "out.jpg")
    expect("rle8 cut short: convert", ["convert", rle, out_jpg], 1, "", [f"tintmill: {rle}: Bitmap image is not valid"])
    check("no jpeg of it", not os.path.exists(out_jpg))
    # 9999 groups each listing one cut-off 1024 x 1024 PNG eight times.
    png = (b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + b"IHDR" + struct.pack(">IIBBBBB", 1024, 1024, 8, 6, 0, 0, 0)
           + b"\0\0\0\0" + struct.pack(">I", 1 << 14) + b"IDAT\x78")
    pe = os.path.join(tmp, "groups.exe")
    with open(pe, "wb") as f:
        f.write(pe_with_groups(9999, png, 8))
    folder = os.path.join(tmp, "png")
    os.mkdir(folder)
    expect("pe of 9999 groups of one broken image", ["icons", "--png", folder, pe], 1, "9999\n",
           [f"tintmill: {pe}: Icons 0 to 9998: Icon image is not valid"])
    check("no icons written", listing(folder) == [], listing(folder))


def main():
    test_start_and_help()
    test_colour()
    test_contrast()
    test_palette()
    test_entity()
    finish((test_size, test_size_web_formats, test_convert, test_icons, test_command_line_slips, test_exact_names,
            test_bounded_work))


main()
