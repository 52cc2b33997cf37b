"""The markup of tintmill srcset loaded in headless chromium at two window widths: each candidate
the browser picks loads, is the one its w descriptor and sizes call for, and its pixels are the
size the markup gives (the largest file's width and height, the others at its aspect)."""
import os
import re
import subprocess
import sys
import tempfile
import urllib.parse

import browser

BIN = os.path.abspath(os.environ.get("TINTMILL_BIN", "build/app/tintmill"))
SOURCE_DIR = os.environ.get("TINTMILL_SOURCE_DIR", os.getcwd())
WEB = os.path.join(SOURCE_DIR, "tests", "fixtures", "images", "web")
failures = []


def check(name, condition, detail=""):
    print(("PASS " if condition else "FAIL ") + name + ("" if condition else f": {detail}"))
    if not condition:
        failures.append(name)


def main():
    with tempfile.TemporaryDirectory() as tmp:
        # A photo with a space in its name, into a folder with a space: the srcset URLs must
        # still each be one URL. And a phone photo turned by its EXIF.
        photo = os.path.join(tmp, "my photo.jpg")
        subprocess.run(["vips", "gaussnoise", photo + "[Q=85]", "2000", "1333"], check=True)
        os.mkdir(os.path.join(tmp, "set dir"))
        turned = os.path.join(WEB, "jpeg-orient6.jpg")
        p = subprocess.run([BIN, "srcset", "--out", "set dir", "--widths", "480,800,1200,1600", photo, turned],
                           cwd=tmp, capture_output=True, timeout=180)
        markup = p.stdout.decode()
        check("srcset made both sets", p.returncode == 0 and markup.count("<picture>") == 2, p.stderr)
        page = os.path.join(tmp, "page.htm")
        with open(page, "w") as f:
            f.write("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                    "<style>img{max-width:40px;height:auto}</style></head><body>\n" + markup + "</body></html>\n")
        imgs = re.findall(r'<img src="[^"]*" srcset="([^"]*)" sizes="100vw" width="(\d+)" height="(\d+)"', markup)
        for viewport in (600, 1400):
            picked, inner, ratio = browser.picked_candidates(page, viewport)
            check(f"at {viewport} px one candidate per picture", len(picked) == len(imgs), picked)
            for (url, (w, h)), (srcset, width, height) in zip(picked, imgs):
                name = urllib.parse.unquote(url.rsplit("/", 1)[-1])
                descriptor = int(re.search(r"-(\d+)\.\w+$", name).group(1))
                check(f"at {viewport} px {name} loads", w > 0 and h > 0, url)
                check(f"at {viewport} px {name} is {descriptor} wide, as its w says", w == descriptor, (w, h))
                check(f"at {viewport} px {name} has the markup's aspect",
                      abs(h - w * int(height) / int(width)) <= 0.5, (w, h, width, height))
                if descriptor == int(width):
                    check(f"at {viewport} px {name} is the markup's width x height", (w, h) == (int(width), int(height)))
            # sizes 100vw: the narrowest candidate at least as wide as the window's pixels.
            big = urllib.parse.unquote(picked[0][0]) if picked else ""
            want = min([w for w in (480, 800, 1200, 1600) if w >= inner * ratio] or [1600])
            check(f"at {viewport} px the photo's pick is its {want} w AVIF", big.endswith(f"set dir/my photo-{want}.avif"),
                  big)
    print(f"{len(failures)} failed")
    sys.exit(1 if failures else 0)


main()
