#!/usr/bin/env bash
# Installs whichever Debian packages of the named lists are missing; quiet when none are.
# Usage: install-deps.sh [LIST...], each LIST one of
#   run   what building and running need (deps/debian-packages.txt), the default
#   test  what the tests and benchmarks add (deps/test-packages.txt)
#   fuzz  what the libFuzzer targets add (deps/fuzz-packages.txt)
#   package  what building the .deb adds (deps/package-packages.txt)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
[[ $# -gt 0 ]] || set -- run
wanted=()
for list in "$@"; do
  case "$list" in
    run) file=debian-packages.txt ;;
    test | fuzz | package) file=$list-packages.txt ;;
    *) echo "install-deps.sh: unknown list '$list' (run, test, fuzz or package)" >&2; exit 2 ;;
  esac
  mapfile -t -O "${#wanted[@]}" wanted < <(grep -v -E '^\s*(#|$)' "$here/deps/$file")
done
missing=()
for p in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
