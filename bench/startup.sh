#!/usr/bin/env bash
# The game's start-up in a real X server: the time from process start to the first paint
# of the main window, and the memory held one second after start.
# Usage: bench/startup.sh [build folder] [runs]
set -euo pipefail
build=${1:-$(dirname "$0")/../build/release}
probe=$(cd "$build" && pwd)/bench/startup_probe
runs=${2:-10}
command -v xvfb-run >/dev/null || { echo "needs xvfb-run" >&2; exit 1; }
export probe runs
xvfb-run -a -s '-screen 0 1024x768x24' bash -c '
  dir=$(mktemp -d); cd "$dir"
  for i in $(seq "$runs"); do
    SDVIG_BENCH_T0=$(date +%s%N) "$probe" 2>/dev/null | paste -sd ";" | sed "s/^/run $i: /"
  done
  rm -rf "$dir"'
