"""`tintmill pick` on X11: the screen shown frozen, a click on a known desktop picture, and the
colour printed as `tintmill colour` prints it; Escape prints nothing and gives status 1."""
import subprocess
import time

from desktop_picture import RED_SQUARE, linear_light_mean, paint_desktop, pattern_at
from harness import BIN, main, run, wait_for

TITLE = "Pick a colour"


def start_pick(*args):
    p = subprocess.Popen([BIN, "pick", *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    wait_for(lambda: run("xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$", check=False).stdout.strip(),
             10, "the frozen picture")
    # The picture covers the display once it is mapped full-screen.
    time.sleep(0.3)
    return p


def click(x, y):
    run("xdotool", "mousemove", "--sync", str(x), str(y))
    run("xdotool", "click", "1")


def finished(p):
    out, err = p.communicate(timeout=10)
    return p.returncode, out.decode(), err.decode()


def a_click_prints_every_line_of_colour(app):
    paint_desktop()
    p = start_pick()
    click(750, 550)
    code, out, err = finished(p)
    assert code == 0, (code, err)
    assert out == run(BIN, "colour", "#ff0000").stdout.decode(), out
    assert err == "", err


def the_average_is_the_linear_light_mean_of_the_square(app):
    paint_desktop()
    # Over the red square's bottom right corner, where the mean is neither red nor the pixel
    # clicked, and over the plain pattern.
    for (x, y), n, mixed in (((RED_SQUARE[2], RED_SQUARE[3]), 3, True),
                             ((RED_SQUARE[2] - 2, RED_SQUARE[3] + 1), 9, True), ((1000, 300), 5, False)):
        p = start_pick("--average", str(n), "--format", "HEX")
        click(x, y)
        code, out, err = finished(p)
        h = n // 2
        want = linear_light_mean([pattern_at(i, j) for i in range(x - h, x + h + 1) for j in range(y - h, y + h + 1)])
        assert code == 0, (code, err)
        assert out == "%02X%02X%02X\n" % want, (n, x, y, out, want)
        if mixed:
            assert out not in ("%02X%02X%02X\n" % pattern_at(x, y), "FF0000\n"), out


def one_format_prints_its_value_only(app):
    paint_desktop()
    p = start_pick("--format=rgb")
    click(260, 700)
    code, out, _ = finished(p)
    assert code == 0 and out == "rgb(%d %d %d)\n" % pattern_at(260, 700), out
    p = start_pick("--format", "json")
    click(750, 550)
    code, out, _ = finished(p)
    assert code == 0 and out == run(BIN, "colour", "--json", "#ff0000").stdout.decode(), out


def escape_prints_nothing_and_gives_status_1(app):
    paint_desktop()
    p = start_pick("--average", "5")
    run("xdotool", "mousemove", "--sync", "400", "400")
    run("xdotool", "key", "Escape")
    code, out, err = finished(p)
    assert (code, out, err) == (1, "", ""), (code, out, err)


def words_are_checked_before_any_display(app):
    for args in (["--average", "4"], ["--average"], ["--format", "cmyk"], ["--average", "3", "--average", "3"],
                 ["stray"]):
        r = subprocess.run([BIN, "pick", *args], capture_output=True, env={"PATH": "/usr/bin:/bin"})
        assert r.returncode == 2 and r.stdout == b"" and r.stderr.startswith(b"tintmill: pick: "), (args, r)
    r = subprocess.run([BIN, "pick", "--help"], capture_output=True, env={"PATH": "/usr/bin:/bin"})
    assert r.returncode == 0 and r.stdout == run(BIN, "help", "pick").stdout, r


main([a_click_prints_every_line_of_colour, the_average_is_the_linear_light_mean_of_the_square,
      one_format_prints_its_value_only, escape_prints_nothing_and_gives_status_1,
      words_are_checked_before_any_display])
