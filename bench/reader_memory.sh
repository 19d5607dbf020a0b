#!/usr/bin/env bash
# What many moves by the keyboard cost a screen reader: Orca's resident memory before and
# after the game makes a number of moves (moves_probe: Up and Down in turn, the tile
# told at each), beside the floor of a plain Qt window whose keyboard goes from one
# button to another as often (focus_floor), and the program's own. Each runs in a real
# X server inside a session bus of its own with a fresh Orca (bench/reader_env.sh: a copy
# that runs beside any other Orca of the user, without its debug log, stopped by its pid).
# Memory is read once Orca has been (nearly) idle for two seconds after the last move.
# Orca 43 also keeps in memory a log of every line it speaks and of every braille line it
# shows, for as long as it runs: its size is given as well (Orca 48 keeps none).
# Usage: bench/reader_memory.sh [build folder] [moves] [interval-ms] [game|floor|both|renamed|all]
# (all: the floor also with a description on each button, two things said a move, and
# with a number passed between two buttons at each move, two name changes as in the game)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

rss_kb() { awk '/^VmRSS:/ {print $2}' /proc/"$1"/status; }
cpu_ticks() { awk '{print $14 + $15}' /proc/"$1"/stat; }
# Until the process has used less than a twentieth of a CPU for two seconds (a game in
# play still tells its reader a little now and then).
until_idle() {
  local was now hz
  hz=$(getconf CLK_TCK)
  was=$(cpu_ticks "$1")
  while sleep 2; now=$(cpu_ticks "$1"); [ $((now - was)) -ge $((hz / 10)) ]; do was=$now; done
}

if [ "${1:-}" = --inside ]; then
  label=$2
  program=$3
  moves=$4
  interval=$5
  dir=$(mktemp -d)
  ORCA_QUIET=1
  # Asked through a named pipe, a thread of Orca's tells the size of its own logs of what
  # it presented; it waits in the kernel meanwhile and wakes Orca for nothing else.
  mkfifo "$dir/ask-logs"
  ORCA_HOOK=$(cat <<PY
import os, sys, threading
def _tell_log_size():
    while True:
        with open("$dir/ask-logs") as asked:
            asked.read()
        logger = sys.modules.get("orca.logger")
        size = -1
        if logger:
            logs = logger.getLogger()
            size = sum(sys.getsizeof(logs.getLogContent(name)) for name in list(logs.getLogNames()))
        with open("$dir/logs.new", "w") as told:
            told.write(str(size))
        os.replace("$dir/logs.new", "$dir/logs")
threading.Thread(target=_tell_log_size, daemon=True).start()
PY
)
  log_bytes() {
    rm -f "$dir/logs"
    # The question is taken once Orca's thread opens the pipe, which it does while Orca runs.
    sh -c 'echo >"$1"' sh "$dir/ask-logs" &
    local asking=$!
    asked() { ! kill -0 "$asking" 2>/dev/null; }
    wait_until "$orca_pid" asked || { kill "$asking"; echo -1; return; }
    wait_until "$orca_pid" test -s "$dir/logs"
    cat "$dir/logs" 2>/dev/null || echo -1
  }
  . "$here/reader_env.sh"
  trap 'reader_stop; rm -rf "$dir"' EXIT
  export QT_QPA_PLATFORM=xcb
  reader_start
  start_wm
  mkdir "$dir/game"
  cd "$dir/game"
  out=$dir/out
  "$program" "$moves" "$interval" ${6:+"$6"} >"$out" 2>/dev/null &
  pid=$!
  pids=("$pid" "${pids[@]}")
  wait_until "$pid" grep -q ready "$out" || { echo "$label ended before it got ready" >&2; exit 1; }
  until_idle "$orca_pid"
  orca0=$(rss_kb "$orca_pid")
  own0=$(rss_kb "$pid")
  log0=$(log_bytes)
  touch go
  while ! grep -q done "$out"; do sleep 1; done
  until_idle "$orca_pid"
  orca1=$(rss_kb "$orca_pid")
  own1=$(rss_kb "$pid")
  log1=$(log_bytes)
  LC_ALL=C awk -v l="$label" -v a="$orca0" -v b="$orca1" -v c="$own0" -v d="$own1" -v e="$log0" -v f="$log1" \
    'BEGIN {printf "%-16s Orca %7.1f MB -> %7.1f MB (+%5.1f)   program %6.1f MB -> %6.1f MB (+%4.1f)", l, a/1024, b/1024, (b-a)/1024, c/1024, d/1024, (d-c)/1024
      if (e >= 0 && f >= 0) printf "   Orca'"'"'s log of what it presented +%5.2f MB", (f-e)/1048576
      printf "\n"}'
  exit 0
fi

build=$(cd "${1:-$here/../build/release}" && pwd)
moves=${2:-10000}
interval=${3:-100}
which=${4:-both}
for c in xvfb-run dbus-run-session orca speech-dispatcher mutter localedef; do
  command -v $c >/dev/null || { echo "needs $c" >&2; exit 1; }
done
[ ! -f "$build/CMakeCache.txt" ] || cmake --build "$build" --target moves_probe focus_floor >/dev/null
echo "$moves moves, one each $interval ms"
# Side by side: each in its own server and bus.
for one in game floor floor+described floor+renamed; do
  case "$which:$one" in
    all:* | both:game | both:floor | game:game | floor:floor | renamed:floor+renamed) ;;
    *) continue ;;
  esac
  program=$build/bench/moves_probe
  extra=
  case $one in floor*) program=$build/bench/focus_floor ;; esac
  [ $one = floor+described ] && extra=described
  [ $one = floor+renamed ] && extra=renamed
  xvfb-run -a -s '-screen 0 1024x768x24 -noreset' dbus-run-session -- "$here/reader_memory.sh" --inside "$one" "$program" "$moves" "$interval" $extra 2>/dev/null &
  sleep 3
done
wait
