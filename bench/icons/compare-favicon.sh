#!/usr/bin/env bash
# favicon.ico from `tintmill favicon` against ImageMagick's
# `convert SOURCE -define icon:auto-resize=48,32,16 favicon.ico` on the same sources: the bytes of
# each and their ratio (ours / ImageMagick's; the goal is at most 0.50).
set -euo pipefail
build=${TINTMILL_BUILD:?}
here=$(cd "$(dirname "$0")" && pwd)
fixtures="$here/../../tests/fixtures/icons/favicon"
command -v convert >/dev/null || { echo "convert (imagemagick) is not installed"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sources=("$fixtures/logo.svg" "$fixtures/logo-256.png" "$fixtures/wide.jpg")
# A photograph from the shared corpus beside the repository (or TINTMILL_CORPUS_DIR), where present.
photo="${TINTMILL_CORPUS_DIR:-$here/../../../shared/corpus}/jpeg/pillow/hopper.jpg"
[[ -f "$photo" ]] && sources+=("$photo")
for source in "${sources[@]}"; do
  name=$(basename "$source")
  "$build/app/tintmill" favicon "$source" "$work/ours-$name" >/dev/null
  convert "$source" -define icon:auto-resize=48,32,16 "$work/theirs-$name.ico"
  ours=$(stat -c %s "$work/ours-$name/favicon.ico")
  theirs=$(stat -c %s "$work/theirs-$name.ico")
  ratio=$(python3 -c "print(f'{$ours / $theirs:.3f}')")
  echo "favicon.ico from $name: tintmill $ours bytes, ImageMagick $theirs bytes, ratio tintmill/ImageMagick $ratio"
done
