#!/usr/bin/env bash
# BMP to JPEG and JPEG to BMP of a 6000 x 4000 photo, ours against cjpeg/djpeg and convert.
set -euo pipefail
exec python3 "$(dirname "$0")/compare.py" convert "${TINTMILL_BUILD:?set TINTMILL_BUILD to a bench build}"
