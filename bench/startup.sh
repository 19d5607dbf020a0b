#!/usr/bin/env bash
# Starts the built game in a real X server and reports how long the process took to
# put its window on the screen and how much memory it holds one second after start.
# Usage: bench/startup.sh [path/to/sdvigayka] [runs]
set -euo pipefail
bin=${1:-$(dirname "$0")/../build/release/src/sdvigayka}
bin=$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")
runs=${2:-10}
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || { echo "needs xvfb-run and xdotool" >&2; exit 1; }
export bin runs
xvfb-run -a -s '-screen 0 1024x768x24' bash -c '
  dir=$(mktemp -d); cd "$dir"
  for i in $(seq "$runs"); do
    start=$(date +%s%N)
    "$bin" 2>/dev/null & pid=$!
    until xdotool search --onlyvisible --name "Сдвигайка" >/dev/null 2>&1; do :; done
    shown=$(date +%s%N)
    sleep 1
    rss=$(awk "/VmRSS/ {print \$2}" /proc/$pid/status)
    kill $pid; wait $pid 2>/dev/null || true
    echo "run $i: window shown after $(( (shown - start) / 1000000 )) ms, resident $(( rss / 1024 )) MB"
  done
  rm -rf "$dir"'
