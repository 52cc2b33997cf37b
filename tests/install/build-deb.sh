#!/usr/bin/env bash
# Builds the .deb with CPack into OUT_DIR (emptied first), for the checks that read it back.
set -uo pipefail
build=${1:?usage: build-deb.sh BUILD_DIR OUT_DIR}
out=${2:?usage: build-deb.sh BUILD_DIR OUT_DIR}
rm -rf "$out" && mkdir -p "$out" || exit 1
log=$(cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" 2>&1) || { echo "FAIL: cpack: $log"; exit 1; }
debs=("$out"/tintmill_*.deb)
[[ -f ${debs[0]} ]] || { echo "FAIL: cpack made no tintmill_*.deb: $log"; exit 1; }
echo "built $(basename "${debs[0]}")"
