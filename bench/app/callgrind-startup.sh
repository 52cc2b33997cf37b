#!/usr/bin/env bash
# Instructions from exec until the event loop starts (the main window shown and mapped), under
# callgrind: the minimal Qt Widgets window against Tintmill's desktop screens. Unlike the
# side-by-side timing, the counts hold steady on a loaded machine.
# Usage: DISPLAY=... TINTMILL_BUILD=build-dir bench/app/callgrind-startup.sh [NAME=other-tintmill-desktop...]
set -euo pipefail
build=${TINTMILL_BUILD:?}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
count() {
    # The profile is written out as the event loop is entered; the program is ended once it has
    # had the time to get there.
    rm -f "$out"/cg.*
    timeout -s TERM "${WAIT:-15}" valgrind --tool=callgrind --dump-before='QCoreApplication::exec()' \
        --callgrind-out-file="$out/cg.%p" "$1" >/dev/null 2>&1 || true
    local first
    first=$(ls "$out"/cg.*.1 2>/dev/null | head -1)
    [ -n "$first" ] || { echo "no profile up to the event loop for $1 (raise WAIT)" >&2; return 1; }
    sed -n 's/^totals: //p' "$first"
}
report() {
    count "$2" | awk -v name="$1" '{ printf "%12s: %6.1f M instructions to the event loop\n", name, $1 / 1e6 }'
}
report minimal-qt "$build/bench/app/startup_minimal_qt"
report tintmill "$build/app/tintmill-desktop"
for other in "$@"; do report "${other%%=*}" "${other#*=}"; done
