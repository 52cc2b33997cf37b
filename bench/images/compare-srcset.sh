#!/usr/bin/env bash
# A 24-megapixel JPEG to a responsive set, ours against vipsthumbnail and convert once per file.
set -euo pipefail
exec python3 "$(dirname "$0")/compare.py" srcset "${TINTMILL_BUILD:?set TINTMILL_BUILD to a bench build}"
