#!/usr/bin/env bash
# Renders the application icon's PNG sizes from its SVG (rsvg-convert, from librsvg2-bin).
# Run after changing data/icons/org.tintmill.Tintmill.svg and commit the PNGs with it.
set -euo pipefail
icons=$(cd "$(dirname "$0")/../data/icons" && pwd)
for size in 48 128 256; do
  rsvg-convert -w "$size" -h "$size" "$icons/org.tintmill.Tintmill.svg" -o "$icons/org.tintmill.Tintmill-$size.png"
done
