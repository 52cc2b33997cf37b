#!/usr/bin/env bash
# lintian on the built .deb: every error and warning is a failure. Info tags are printed, so
# that one newly come shows in the log, but do not fail.
set -uo pipefail
dir=${1:?usage: check-lintian.sh DEB_DIR}
debs=("$dir"/tintmill_*.deb)
[[ -f ${debs[0]} ]] || { echo "FAIL: no tintmill_*.deb in $dir"; exit 1; }
# lintian's own note that it runs as root (CI does) is not about the package.
out=$(lintian --display-info --fail-on error,warning "${debs[0]}" 2>&1)
status=$?
out=$(grep -v '^running with root privileges is not recommended!$' <<<"$out")
[[ -n "$out" ]] && echo "$out"
if [[ $status -ne 0 ]] || grep -qE '^[EW]:' <<<"$out"; then
  echo "FAIL: lintian exited $status on $(basename "${debs[0]}")"
  exit 1
fi
echo "lintian $(basename "${debs[0]}"): no error and no warning"
