#!/usr/bin/env bash
# Whole-process start-up, exec to the main menu mapped on the X server.
set -euo pipefail
/usr/bin/python3 "$(dirname "$0")/startup_time.py" "${TINTMILL_BUILD:?}/app/tintmill"
