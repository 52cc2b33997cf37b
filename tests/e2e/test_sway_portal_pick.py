"""`tintmill pick` on headless sway with the real desktop portal: one pixel through the portal's
own picker (PickColor, which xdg-desktop-portal-wlr answers with slurp), and an averaged sample
through a screenshot shown frozen, each held against grim's screenshot of the output."""
import os
import subprocess
import sys
import time

from desktop_picture import linear_light_mean
from sway_support import Picture, main, wait_for

WIDTH, HEIGHT = 800, 600
FROZEN = "Pick a colour"


def start_pick(s, *args):
    env = dict(s.env, TINTMILL_PICK_DEBUG="1", QT_QPA_PLATFORM="wayland", QT_WAYLAND_DISABLE_WINDOWDECORATION="1")
    for name in ("XDG_SESSION_TYPE", "TINTMILL_DESKTOP"):
        env.pop(name, None)
    return subprocess.Popen([os.environ["TINTMILL_BIN"], "pick", *args], env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True)


def frozen(s, p):
    """Waits for the frozen picture; a pick that ended first, or none shown, says why."""
    try:
        wait_for(lambda: s.rect(FROZEN) or p.poll() is not None, 15, "the frozen picture on sway")
    except AssertionError:
        p.kill()
    if p.poll() is not None:
        raise AssertionError(("no frozen picture", p.wait(), p.stdout.read(), p.stderr.read()))


def finished(p, timeout=15):
    out, err = p.communicate(timeout=timeout)
    return p.returncode, out, err


def click_until_done(s, p, x, y, what):
    """Clicks the device pixel (x, y) until the pick ends: the portal's picker takes the pointer
    only once its overlay is up, which no window list shows."""
    def done():
        if p.poll() is not None:
            return True
        s.move(x, y)
        s.send("down")
        s.send("up")
        time.sleep(0.5)
        return p.poll() is not None
    wait_for(done, 15, what)


def one_pixel_through_the_portals_own_picker(s):
    # Even device pixels: the portal's picker points in logical pixels, 2 x 2 of them at a scale of 2.
    for x, y in ((42, 58), (48, 64)):
        p = start_pick(s, "--format", "HEX")
        time.sleep(0.5)
        click_until_done(s, p, x, y, "the portal's picker to take the click")
        code, out, err = finished(p)
        assert code == 0, (code, err)
        # The portal's picker reads the output as it is, and headless sway draws the pointer into
        # it: what grim shows with the pointer still where it picked.
        path = os.path.join(s.base, "grim-pointer.png")
        subprocess.run(["grim", path], env=s.env, check=True, capture_output=True, timeout=30)
        assert out == "%02X%02X%02X\n" % Picture(path).at(x, y), (x, y, out, err)
        assert "at " not in err, err


def the_average_is_the_linear_light_mean_of_grims_screenshot(s):
    shot = s.grim(os.path.join(s.base, "grim.png"))
    # A corner of four blocks, where the mean is none of them.
    x, y = 40, 48
    for n in (3, 9):
        # Headless sway draws the pointer into the output, and so into the portal's screenshot:
        # out of the way until the picture is frozen.
        s.park()
        p = start_pick(s, "--average", str(n), "--format", "HEX")
        frozen(s, p)
        s.move(x, y)
        time.sleep(0.1)
        s.send("down")
        s.send("up")
        code, out, err = finished(p)
        assert code == 0, (code, err)
        h = n // 2
        want = linear_light_mean([shot.at(i, j) for i in range(x - h, x + h + 1) for j in range(y - h, y + h + 1)])
        assert out == "%02X%02X%02X\n" % want, (n, out, want, err)
        assert out != "%02X%02X%02X\n" % shot.at(x, y), out


def escape_on_the_frozen_picture_prints_nothing(s):
    p = start_pick(s, "--average", "5")
    frozen(s, p)
    s.move(200, 200)
    time.sleep(0.2)
    s.send("key 1")
    code, out, err = finished(p)
    assert (code, out) == (1, ""), (code, out, err)
    assert not os.path.exists("/tmp/out.png"), "the portal's file was deleted"


TESTS = [one_pixel_through_the_portals_own_picker, the_average_is_the_linear_light_mean_of_grims_screenshot,
         escape_on_the_frozen_picture_prints_nothing]

if __name__ == "__main__":
    sys.exit(main((WIDTH, HEIGHT, 1), TESTS))
