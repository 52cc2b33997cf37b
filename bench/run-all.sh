#!/usr/bin/env bash
# Runs every benchmark executable of a bench build, then every side-by-side script bench/*/compare-*.sh.
set -uo pipefail
build=${1:?usage: run-all.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
for exe in $(find "$build/bench" -type f -name 'bench_*' -perm -u+x | sort); do
  echo "== $(basename "$exe")"
  "$exe" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
done
for script in $(ls "$here"/*/compare-*.sh 2>/dev/null | sort); do
  echo "== $(basename "$script")"
  TINTMILL_BUILD="$build" bash "$script"
done
