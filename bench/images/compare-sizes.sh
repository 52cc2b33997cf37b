#!/usr/bin/env bash
# The sizes of 1000 mixed image files, ours against identify -ping.
set -euo pipefail
exec python3 "$(dirname "$0")/compare.py" sizes "${TINTMILL_BUILD:?set TINTMILL_BUILD to a bench build}"
