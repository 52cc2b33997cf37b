#!/usr/bin/env bash
# The folder search over 500 PE files against `wrestool -l` over the same files, each as one
# process, median of 11 runs each, and their ratio (above 1: the search is faster).
set -euo pipefail
build=${TINTMILL_BUILD:?}
here=$(cd "$(dirname "$0")" && pwd)
tool="$build/bench/icons/icon_search"
command -v wrestool >/dev/null || { echo "wrestool (icoutils) is not installed"; exit 1; }
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$tool" "$folder" --make-fixture-folder "$here/../../tests/fixtures/icons"
python3 - "$tool" "$folder" <<'PY'
import glob, statistics, subprocess, sys, time
tool, folder = sys.argv[1], sys.argv[2]
files = sorted(glob.glob(folder + "/*"))

def timed(cmd):
    t = time.perf_counter()
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - t

ours, theirs = [], []
for _ in range(11):  # interleaved, so both see the same machine load
    ours.append(timed([tool, folder]))
    theirs.append(timed(["wrestool", "-l"] + files))
a, b = statistics.median(ours), statistics.median(theirs)
print(f"folder search, {len(files)} PE files: icon_search {a * 1000:.1f} ms, wrestool -l {b * 1000:.1f} ms, "
      f"ratio wrestool/icon_search {b / a:.2f}")
PY
