#!/usr/bin/env bash
# The sizes of 1000 and 10000 files of the web formats, ours against vipsheader and identify -ping.
set -euo pipefail
exec python3 "$(dirname "$0")/compare.py" websizes "${TINTMILL_BUILD:?set TINTMILL_BUILD to a bench build}"
