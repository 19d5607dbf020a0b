#!/usr/bin/env bash
# What a screen reader costs the game where nothing changes: the wake-ups that
# wakeups.sh counts (all the game's threads, 10 s from the state reached and from 2 s
# after), for each state of wakeup_probe, with the accessibility bus alone and with the
# real Orca running beside it, in a real X server inside a session bus of its own, on a
# private runtime folder (bench/reader_env.sh: a copy of Orca that runs beside any other
# Orca of the user, stopped by its pid). The ticking Qt label is counted beside Orca too.
# Usage: bench/reader_wakeups.sh [build folder] [rounds]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" = --inside ]; then
  build=$2
  rounds=$3
  dir=$(mktemp -d)
  . "$here/reader_env.sh"
  trap 'reader_stop; rm -rf "$dir"' EXIT
  export QT_QPA_PLATFORM=xcb
  rounds_beside() { # what stands beside the game: its label
    for round in $(seq "$rounds"); do
      for state in playing start; do
        "$here/wakeups.sh" --inside "game, $1, $state" "$build/bench/wakeup_probe" "$state" || true
      done
      "$here/wakeups.sh" --inside "floor: Qt label ticking, $1" "$build/bench/wakeup_floor" || true
    done
  }
  start_a11y_bus "$dir"
  rounds_beside "no reader"
  reader_start
  rounds_beside Orca
  exit 0
fi

build=$(cd "${1:-$here/../build/release}" && pwd)
rounds=${2:-1}
for c in xvfb-run dbus-run-session orca speech-dispatcher localedef; do
  command -v $c >/dev/null || { echo "needs $c" >&2; exit 1; }
done
cmake --build "$build" --target wakeup_probe wakeup_floor sdvig_click >/dev/null
runs=$(mktemp)
trap 'rm -f "$runs" "$runs.err"' EXIT
xvfb-run -a -s '-screen 0 1024x768x24 -noreset' dbus-run-session -- "$here/reader_wakeups.sh" --inside "$build" "$rounds" 2>"$runs.err" \
  | tee "$runs" | sed 's/^/run: /' || true
echo "wake-ups in 10 s, median of $rounds: from the state reached | from 2 s after"
"$here/wakeups.sh" --medians "$runs"
