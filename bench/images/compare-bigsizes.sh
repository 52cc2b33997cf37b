#!/usr/bin/env bash
# The size of one 72 MB BMP and of one 6000 x 4000 JPEG, ours against identify -ping.
set -euo pipefail
exec python3 "$(dirname "$0")/compare.py" bigsizes "${TINTMILL_BUILD:?set TINTMILL_BUILD to a bench build}"
