#!/usr/bin/env bash
# Command-line start-up: `tintmill colour 336699` against `cjpeg -version`, interleaved.
set -euo pipefail
exec /usr/bin/python3 "$(dirname "$0")/colour_time.py" "${TINTMILL_BUILD:?set TINTMILL_BUILD to a bench build}/app/tintmill"
