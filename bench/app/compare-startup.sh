#!/usr/bin/env bash
# Whole-process start-up, exec to the first window mapped on the X server: Tintmill's main menu
# against a minimal Qt Widgets window with a label and a button, interleaved, median of 21.
set -euo pipefail
build=${TINTMILL_BUILD:?}
/usr/bin/python3 "$(dirname "$0")/startup_time.py" "${RUNS:-21}" \
  "minimal-qt=$build/bench/app/startup_minimal_qt=Minimal Qt" \
  "tintmill=$build/app/tintmill=Tintmill"
