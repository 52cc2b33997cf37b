#!/usr/bin/env python3
"""`tintmill icons --png` against `wrestool -x` then `icotool -x` on the same PE files, side by
side in one run: median wall time and peak memory (max RSS, GNU time) of each, as ratios.

The files are made here: PE files whose icon groups each hold 16, 32 and 48 pixel DIBs and a
256 x 256 PNG, as program files of today do. The peers' memory is given both as the sum of
their two peaks and as the larger one.
"""
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import zlib

RUNS = 5


def png(side, seed):
    rows = b"".join(b"\0" + bytes((x * 7 + y * 3 + seed) & 0xFF for x in range(side) for _ in range(4))
                    for y in range(side))
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))


def dib(side, seed):
    header = struct.pack("<IiiHHIIiiII", 40, side, 2 * side, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytes((i * 13 + seed) & 0xFF for i in range(side * side * 4))
    mask = b"\0" * (((side + 31) // 32) * 4 * side)
    return header + pixels + mask


def pe(groups):
    """A 32-bit PE of the given groups, each a list of (width, bits, image bytes)."""
    images = [img for g in groups for img in g]
    f = bytearray(0x200)
    f[0:2] = b"MZ"
    struct.pack_into("<I", f, 0x3C, 0x40)
    f[0x40:0x44] = b"PE\0\0"
    struct.pack_into("<HH", f, 0x44, 0x14C, 1)
    struct.pack_into("<H", f, 0x54, 224)
    opt = 0x58
    struct.pack_into("<H", f, opt, 0x10B)
    struct.pack_into("<I", f, opt + 92, 16)
    section = opt + 224
    f[section:section + 5] = b".rsrc"
    root, icon_dir = 0, 32
    group_dir = icon_dir + 16 + 8 * len(images)
    entries = group_dir + 16 + 8 * len(groups)
    dirs = entries + 16 * (len(images) + len(groups))
    at, blobs = dirs, []
    for g in groups:
        blobs.append(at)
        at += 6 + 14 * len(g)
    for _, _, data in images:
        at = (at + 3) & ~3
        blobs.append(at)
        at += len(data)
    r = bytearray(at)
    rva = 0x1000
    struct.pack_into("<H", r, root + 14, 2)
    struct.pack_into("<IIII", r, root + 16, 3, 0x80000000 | icon_dir, 14, 0x80000000 | group_dir)
    struct.pack_into("<H", r, icon_dir + 14, len(images))
    struct.pack_into("<H", r, group_dir + 14, len(groups))
    for i, (_, _, data) in enumerate(images):
        entry = entries + 16 * i
        struct.pack_into("<II", r, icon_dir + 16 + 8 * i, i + 1, entry)
        at = blobs[len(groups) + i]
        struct.pack_into("<II", r, entry, rva + at, len(data))
        r[at:at + len(data)] = data
    image_id = 1
    for n, g in enumerate(groups):
        entry = entries + 16 * (len(images) + n)
        struct.pack_into("<II", r, group_dir + 16 + 8 * n, n + 1, entry)
        at = blobs[n]
        struct.pack_into("<II", r, entry, rva + at, 6 + 14 * len(g))
        struct.pack_into("<HHH", r, at, 0, 1, len(g))
        for k, (side, bits, data) in enumerate(g):
            struct.pack_into("<BBBBHHIH", r, at + 6 + 14 * k, side & 0xFF, side & 0xFF, 0, 0, 1, bits, len(data),
                             image_id)
            image_id += 1
    struct.pack_into("<II", f, opt + 96 + 16, rva, len(r))
    struct.pack_into("<IIII", f, section + 8, len(r), rva, len(r), 0x200)
    return bytes(f + r)


def timed(cmds):
    """Median wall seconds of RUNS runs of the commands in sequence, and each one's largest peak RSS."""
    walls, peaks = [], [0] * len(cmds)
    with tempfile.NamedTemporaryFile() as t:
        for _ in range(RUNS):
            start = time.perf_counter()
            for i, cmd in enumerate(cmds):
                subprocess.run(["/usr/bin/time", "-f", "%M", "-o", t.name] + cmd(), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
                peaks[i] = max(peaks[i], int(open(t.name).read().split()[-1]) / 1024)
            walls.append(time.perf_counter() - start)
    return statistics.median(walls), peaks


def main(build):
    tool = os.path.join(build, "app", "tintmill")
    work = tempfile.mkdtemp(prefix="tintmill_bench_")
    try:
        files = {}
        groups = [[(16, 32, dib(16, n)), (32, 32, dib(32, n)), (48, 32, dib(48, n)), (0, 32, png(256, n))]
                  for n in range(40)]
        files["40 groups of 16/32/48 DIBs and a 256 PNG"] = pe(groups)
        files["400 groups of the same"] = pe(groups * 10)
        for label, data in files.items():
            path = os.path.join(work, "app.exe")
            with open(path, "wb") as f:
                f.write(data)
            ours_dir, peer_dir = os.path.join(work, "ours"), os.path.join(work, "peer")

            def fresh(folder):
                shutil.rmtree(folder, ignore_errors=True)
                os.mkdir(folder)
                return folder

            ours = timed([lambda: [tool, "icons", "--png", fresh(ours_dir), path]])
            peer = timed([lambda: ["wrestool", "-x", "-t", "14", "-o", fresh(peer_dir), path],
                          lambda: ["icotool", "-x", "-o", peer_dir] + sorted(
                              os.path.join(peer_dir, n) for n in os.listdir(peer_dir) if n.endswith(".ico"))])
            both = peer[1][0] + peer[1][1]
            print(f"  {label} ({len(data) / 1e6:.1f} MB): ours {ours[0]:.3f} s {ours[1][0]:.1f} MiB | wrestool "
                  f"{peer[1][0]:.1f} MiB + icotool {peer[1][1]:.1f} MiB, {peer[0]:.3f} s | memory ratio ours/(sum) "
                  f"{ours[1][0] / both:.2f}, ours/(larger) {ours[1][0] / max(peer[1]):.2f} | time ratio "
                  f"{ours[0] / peer[0]:.2f}")
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main(sys.argv[1])
