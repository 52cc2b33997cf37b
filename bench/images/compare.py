#!/usr/bin/env python3
"""Side-by-side timings of the image code paths against peer tools, in one run, as ratios.

  compare.py convert BUILD   BMP to JPEG and JPEG to BMP of a 6000 x 4000 photo, and of its grey
                             JPEG: `tintmill convert` against cjpeg -quality 90 -baseline,
                             djpeg -bmp and djpeg -bmp -colors 236 run by run in turn; the
                             screen's path against them and ImageMagick's convert. Median wall
                             time of 5 runs and peak memory (max RSS) of each, and their ratios.
  compare.py sizes BUILD     `tintmill size` of one 72 MB BMP and of one 7 MB JPEG against
                             identify -ping (21 runs in turn); the sizes of 1000 mixed image files.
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


def timed(cmd, runs=RUNS, check=True, **kw):
    """Median seconds of `runs` runs and the largest peak RSS (MiB) seen, by GNU time."""
    walls, peaks = [], []
    with tempfile.NamedTemporaryFile() as t:
        for _ in range(runs):
            start = time.perf_counter()
            subprocess.run(["/usr/bin/time", "-f", "%M", "-o", t.name] + cmd, check=check,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL if not check else None, **kw)
            walls.append(time.perf_counter() - start)
            peaks.append(int(open(t.name).read().split()[-1]) / 1024)
    return statistics.median(walls), max(peaks)


def row(label, ours, peer):
    print(f"  {label:<34} ours {ours[0]:7.3f} s {ours[1]:7.1f} MiB | peer {peer[0]:7.3f} s {peer[1]:7.1f} MiB"
          f" | ratio ours/peer time {ours[0] / peer[0]:5.2f} memory {ours[1] / peer[1]:5.2f}")


def side_by_side(ours_cmd, peer_cmd, runs=RUNS, **kw):
    """Both commands timed in turn, run after run, so both see the same machine; the medians."""
    ours, peer = [], []
    for _ in range(runs):
        ours.append(timed(ours_cmd, runs=1, **kw))
        peer.append(timed(peer_cmd, runs=1, **kw))
    pick = lambda rows: (statistics.median(r[0] for r in rows), max(r[1] for r in rows))
    return pick(ours), pick(peer)


def convert(build):
    tool = os.path.join(build, "bench", "images", "images_convert_tool")
    cli = os.path.join(build, "app", "tintmill")
    work = tempfile.mkdtemp(prefix="tintmill_bench_")
    try:
        bmp, jpg = os.path.join(work, "photo.bmp"), os.path.join(work, "photo.jpg")
        grey = os.path.join(work, "grey.jpg")
        # A photo-like picture: smooth fractal colour with grain.
        subprocess.run([MAGICK, "-size", "1500x1000", "-seed", "7", "plasma:fractal", "-resize", "6000x4000!",
                        "-attenuate", "0.4", "+noise", "Gaussian", "-type", "TrueColor", "BMP3:" + bmp], check=True)
        subprocess.run(["cjpeg", "-quality", "90", "-outfile", jpg, bmp], check=True)
        subprocess.run(["cjpeg", "-quality", "90", "-grayscale", "-outfile", grey, bmp], check=True)
        out = lambda name: os.path.join(work, name)
        # The command line streams both ways: the input a block at a time, the output to its file.
        print("tintmill convert, 6000 x 4000, against libjpeg's own tools, side by side")
        row("BMP to JPEG vs cjpeg -quality 90 -baseline",
            *side_by_side([cli, "convert", bmp, out("cli.jpg")],
                          ["cjpeg", "-quality", "90", "-baseline", "-outfile", out("cjpeg.jpg"), bmp]))
        row("JPEG to BMP vs djpeg -bmp",
            *side_by_side([cli, "convert", jpg, out("cli.bmp")], ["djpeg", "-bmp", "-outfile", out("djpeg.bmp"), jpg]))
        row("grey JPEG to BMP vs djpeg -bmp -colors 236",
            *side_by_side([cli, "convert", grey, out("cli8.bmp")],
                          ["djpeg", "-bmp", "-colors", "236", "-outfile", out("djpeg8.bmp"), grey]))
        # The converter screen's own path, which reads its input whole.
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
    cli = os.path.join(build, "app", "tintmill")
    # One large file each, the whole command against identify -ping, 21 runs side by side.
    single = tempfile.mkdtemp(prefix="tintmill_bench_")
    try:
        bmp, jpg = os.path.join(single, "photo.bmp"), os.path.join(single, "photo.jpg")
        subprocess.run([MAGICK, "-size", "1500x1000", "-seed", "7", "plasma:fractal", "-resize", "6000x4000!",
                        "-attenuate", "0.4", "+noise", "Gaussian", "-type", "TrueColor", "BMP3:" + bmp], check=True)
        subprocess.run(["cjpeg", "-quality", "90", "-outfile", jpg, bmp], check=True)  # about 7 MB
        for label, path in (("72 MB BMP", bmp), ("JPEG", jpg)):
            ours, peer = side_by_side([cli, "size", path], [IDENTIFY, "-ping", "-format", "%w %h\n", path], runs=21)
            row(f"size of one {label} ({os.path.getsize(path) / 1e6:.1f} MB) vs identify -ping", ours, peer)
    finally:
        shutil.rmtree(single)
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
