#!/usr/bin/env bash
# `tintmill icons --png` against `wrestool -x` + `icotool -x` on the same PE files: memory and time.
set -euo pipefail
command -v wrestool >/dev/null && command -v icotool >/dev/null || { echo "icoutils is not installed"; exit 1; }
exec python3 "$(dirname "$0")/compare-extract.py" "${TINTMILL_BUILD:?set TINTMILL_BUILD to a bench build}"
