#!/usr/bin/env python3
"""Side-by-side timings of the image code paths against peer tools, in one run, as ratios.

  compare.py convert BUILD   BMP to JPEG and JPEG to BMP of a 6000 x 4000 photo: ours against
                             cjpeg -quality 90 -baseline / djpeg -bmp and ImageMagick's convert;
                             median wall time of 5 runs and peak memory (max RSS) of each.
  compare.py sizes BUILD     The sizes of 1000 mixed image files: ours against identify -ping.
  compare.py bigsizes BUILD  The size of one 6000 x 4000 BMP (72 MB) and of one 6000 x 4000
                             JPEG, each alone: ours against identify -ping.
  compare.py websizes BUILD  The sizes of 1000 and of 10000 files of the web formats (WebP, AVIF,
                             HEIC, JPEG XL, SVG, APNG and turned JPEGs): ours against vipsheader
                             and identify -ping, and how each grows from 1000 to 10000.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = 5
CORPUS = os.environ.get("TINTMILL_CORPUS_DIR",
                        os.path.join(os.path.dirname(__file__), "..", "..", "..", "shared", "corpus"))
MAGICK = "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else "convert"
IDENTIFY = "/usr/bin/identify" if os.path.exists("/usr/bin/identify") else "identify"


def timed(cmd, runs=RUNS, **kw):
    """Median seconds of `runs` runs and the largest peak RSS (MiB) seen, by GNU time."""
    walls, peaks = [], []
    with tempfile.NamedTemporaryFile() as t:
        for _ in range(runs):
            start = time.perf_counter()
            subprocess.run(["/usr/bin/time", "-f", "%M", "-o", t.name] + cmd, check=True,
                           stdout=subprocess.DEVNULL, **kw)
            walls.append(time.perf_counter() - start)
            peaks.append(int(open(t.name).read().split()[-1]) / 1024)
    return statistics.median(walls), max(peaks)


def row(label, ours, peer):
    print(f"  {label:<34} ours {ours[0]:7.3f} s {ours[1]:7.0f} MiB | peer {peer[0]:7.3f} s {peer[1]:7.0f} MiB"
          f" | ratio ours/peer {ours[0] / peer[0]:5.2f}")


def convert(build):
    tool = os.path.join(build, "bench", "images", "images_convert_tool")
    work = tempfile.mkdtemp(prefix="tintmill_bench_")
    try:
        bmp, jpg = os.path.join(work, "photo.bmp"), os.path.join(work, "photo.jpg")
        # A photo-like picture: smooth fractal colour with grain.
        subprocess.run([MAGICK, "-size", "1500x1000", "-seed", "7", "plasma:fractal", "-resize", "6000x4000!",
                        "-attenuate", "0.4", "+noise", "Gaussian", "-type", "TrueColor", "BMP3:" + bmp], check=True)
        subprocess.run(["cjpeg", "-quality", "90", "-outfile", jpg, bmp], check=True)
        out = lambda name: os.path.join(work, name)
        print("BMP to JPEG, 6000 x 4000, quality 90 baseline")
        ours = timed([tool, "bmp2jpg", bmp, out("ours.jpg")])
        row("vs cjpeg -quality 90 -baseline", ours, timed(["cjpeg", "-quality", "90", "-baseline", "-outfile", out("cjpeg.jpg"), bmp]))
        row("vs convert -quality 90", ours, timed([MAGICK, bmp, "-quality", "90", out("magick.jpg")]))
        print("JPEG to BMP, 6000 x 4000")
        ours = timed([tool, "jpg2bmp", jpg, out("ours.bmp")])
        row("vs djpeg -bmp", ours, timed(["djpeg", "-bmp", "-outfile", out("djpeg.bmp"), jpg]))
        row("vs convert", ours, timed([MAGICK, jpg, "BMP3:" + out("magick.bmp")]))
    finally:
        shutil.rmtree(work)


def sizes(build):
    tool = os.path.join(build, "bench", "images", "images_sizes_tool")
    sources = []
    for sub, exts in [("jpeg", (".jpg",)), ("gif", (".gif",)), ("png/pngsuite", (".png",)), ("bmp/bmpsuite/g", (".bmp",))]:
        folder = os.path.join(CORPUS, sub)
        for root, _, names in os.walk(folder):
            sources += [os.path.join(root, n) for n in sorted(names) if n.lower().endswith(exts)]
    work = tempfile.mkdtemp(prefix="tintmill_bench_")
    try:
        files = []
        for i in range(1000):
            src = sources[i % len(sources)]
            dst = os.path.join(work, f"{i:04d}_{os.path.basename(src)}")
            shutil.copy(src, dst)
            files.append(dst)
        listing = "\n".join(files).encode()
        print(f"Sizes of 1000 mixed files ({len(sources)} distinct JPEG, GIF, PNG and BMP files)")
        ours = timed([tool, "-"], input=listing)
        # identify exits non-zero over a few deliberately odd suite files; its timing still counts.
        walls, peaks = [], []
        with tempfile.NamedTemporaryFile() as t:
            for _ in range(RUNS):
                start = time.perf_counter()
                subprocess.run(["/usr/bin/time", "-f", "%M", "-o", t.name, IDENTIFY, "-ping", "-format", "%w %h\n"] + files,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                walls.append(time.perf_counter() - start)
                peaks.append(int(open(t.name).read().split()[-1]) / 1024)
        peer = (statistics.median(walls), max(peaks))
        row("vs identify -ping", ours, peer)
    finally:
        shutil.rmtree(work)


def bigsizes(build):
    tool = os.path.join(build, "bench", "images", "images_sizes_tool")
    work = tempfile.mkdtemp(prefix="tintmill_bench_")
    try:
        bmp, jpg = os.path.join(work, "photo.bmp"), os.path.join(work, "photo.jpg")
        subprocess.run([MAGICK, "-size", "1500x1000", "-seed", "7", "plasma:fractal", "-resize", "6000x4000!",
                        "-attenuate", "0.4", "+noise", "Gaussian", "-type", "TrueColor", "BMP3:" + bmp], check=True)
        subprocess.run(["cjpeg", "-quality", "90", "-outfile", jpg, bmp], check=True)
        for label, path in (("BMP", bmp), ("JPEG", jpg)):
            print(f"Size of one 6000 x 4000 {label} of {os.path.getsize(path) / 1e6:.1f} MB")
            # Runs of a few milliseconds: more of them, so the median stands above the machine's noise.
            ours = timed([tool, path], runs=31)
            row("vs identify -ping", ours, timed([IDENTIFY, "-ping", "-format", "%w %h\n", path], runs=31))
    finally:
        shutil.rmtree(work)


def peer_timed(cmd):
    """timed() for a peer that exits non-zero over files it cannot read; its timing still counts."""
    walls, peaks = [], []
    with tempfile.NamedTemporaryFile() as t:
        for _ in range(RUNS):
            start = time.perf_counter()
            subprocess.run(["/usr/bin/time", "-f", "%M", "-o", t.name] + cmd, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            walls.append(time.perf_counter() - start)
            peaks.append(int(open(t.name).read().split()[-1]) / 1024)
    return statistics.median(walls), max(peaks)


def websizes(build):
    tool = os.path.join(build, "bench", "images", "images_sizes_tool")
    web = os.path.join(os.path.dirname(__file__), "..", "..", "tests", "fixtures", "images", "web")
    sources = sorted(os.path.join(web, n) for n in os.listdir(web)
                     if n.endswith((".webp", ".avif", ".heic", ".jxl", ".png", ".jpg")) or
                     (n.endswith(".svg") and n not in ("svg-laughs.svg", "svg-external.svg", "svg-no-size.svg")))
    work = tempfile.mkdtemp(prefix="tintmill_bench_")
    try:
        files = []
        for i in range(10000):
            src = sources[i % len(sources)]
            dst = os.path.join(work, f"{i:05d}_{os.path.basename(src)}")
            shutil.copy(src, dst)
            files.append(dst)
        print(f"Sizes of the web formats ({len(sources)} distinct files)")
        results = {}
        for count in (1000, 10000):
            some = files[:count]
            ours = timed([tool, "-"], input="\n".join(some).encode())
            vips = peer_timed(["vipsheader"] + some)
            magick = peer_timed([IDENTIFY, "-ping", "-format", "%w %h\n"] + some)
            row(f"{count} files vs vipsheader", ours, vips)
            row(f"{count} files vs identify -ping", ours, magick)
            results[count] = (ours[0], vips[0], magick[0])
        grow = [results[10000][i] / results[1000][i] for i in range(3)]
        print(f"  growth 1000 -> 10000 files: ours {grow[0]:.1f}x, vipsheader {grow[1]:.1f}x, identify {grow[2]:.1f}x")
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    {"convert": convert, "sizes": sizes, "bigsizes": bigsizes, "websizes": websizes}[sys.argv[1]](sys.argv[2])
