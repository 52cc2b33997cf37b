"""A signal during `tintmill convert` leaves no partial or temporary file, and any earlier output
as it was. The big input is made here: a BMP written by Python, made a JPEG by the command line."""
import os
import signal
import struct
import subprocess
import sys
import tempfile
import time

BIN = os.path.abspath(os.environ.get("TINTMILL_BIN", "build/app/tintmill"))
SIDE = 8000  # a 192 MB BMP: its write takes long enough to be caught in the middle
failures = []


def check(name, condition, detail=""):
    print(("PASS " if condition else "FAIL ") + name + ("" if condition else f": {detail}"))
    if not condition:
        failures.append(name)


def write_grey_bmp(path, side):
    stride = side * 3
    header = b"BM" + struct.pack("<IHHI", 54 + stride * side, 0, 0, 54)
    header += struct.pack("<IiiHHIIiiII", 40, side, side, 1, 24, 0, stride * side, 3780, 3780, 0, 0)
    row = bytes(range(256)) * (stride // 256) + bytes(stride % 256)
    with open(path, "wb") as f:
        f.write(header)
        for _ in range(side):
            f.write(row)


def default_signals():
    # A runner started under nohup would hand its ignored SIGHUP down; the program keeps an
    # ignored signal ignored, as it should, so the test starts it with the defaults.
    for s in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(s, signal.SIG_DFL)


def output_being_written(pid, folder):
    """True once the program holds a file in `folder` other than its input, with bytes in it:
    a file of no name shows in /proc as "FOLDER/#INODE (deleted)"."""
    try:
        fds = os.listdir(f"/proc/{pid}/fd")
    except OSError:
        return False
    for fd in fds:
        try:
            target = os.readlink(f"/proc/{pid}/fd/{fd}")
            if target.startswith(folder + "/") and not target.endswith("/big.jpg") and \
                    os.stat(f"/proc/{pid}/fd/{fd}").st_size > 0:
                return True
        except OSError:
            continue
    return False


def main():
    with tempfile.TemporaryDirectory() as tmp:
        folder = os.path.realpath(tmp)
        bmp, jpg = os.path.join(folder, "big.bmp"), os.path.join(folder, "big.jpg")
        write_grey_bmp(bmp, SIDE)
        made = subprocess.run([BIN, "convert", bmp, jpg], capture_output=True)
        os.unlink(bmp)
        if made.returncode != 0:
            sys.exit(f"could not make the input: {made.stderr!r}")
        for sig, earlier in ((signal.SIGINT, b"earlier"), (signal.SIGTERM, None), (signal.SIGHUP, b"earlier")):
            name = signal.Signals(sig).name
            out = os.path.join(folder, "out.bmp")
            if earlier is not None:
                with open(out, "wb") as f:
                    f.write(earlier)
            p = subprocess.Popen([BIN, "convert", jpg, out], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE, preexec_fn=default_signals)
            deadline = time.monotonic() + 60
            caught = False
            while p.poll() is None and time.monotonic() < deadline:
                if output_being_written(p.pid, folder):
                    p.send_signal(sig)
                    caught = True
                    break
                time.sleep(0.001)
            p.communicate(timeout=60)
            check(f"{name} during the write", caught and p.returncode == -sig, f"caught {caught}, {p.returncode}")
            expected = ["big.jpg"] + (["out.bmp"] if earlier is not None else [])
            check(f"{name} leaves no partial file", sorted(os.listdir(folder)) == expected, os.listdir(folder))
            if earlier is not None:
                with open(out, "rb") as f:
                    check(f"{name} keeps the earlier output", f.read() == earlier)
                os.unlink(out)
    if failures:
        print(f"{len(failures)} failed")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
