#!/usr/bin/env bash
# How often the game wakes where nothing changes: the context switches of all its threads
# (voluntary and involuntary, from /proc/PID/task/*/status) in each state of wakeup_probe,
# without a sound server, on PulseAudio and on PipeWire (with WirePlumber and
# pipewire-pulse), beside the floor of a Qt label ticking once a second (and one that
# stands still). Each program runs in a real X server inside a session bus, as on a
# desktop; each sound server on a private runtime folder, stopped by its pid. Two windows
# of 10 s are counted: from the moment the state is reached (what the state's own last
# work costs, such as corking the sound stream a second after the last click), and from
# 2 s after it (the state at rest).
# Usage: bench/wakeups.sh [build folder] [rounds]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" = --medians ]; then
  # wakeups.sh --medians runs [floor label]: the runs' lines (label, the two counts) by
  # label, the median of each count over the rounds, and, given a floor, the second
  # against the floor's.
  awk -F'  +' -v floorLabel="${3:-}" '
    function median(list,   a, n, i, j, t) {
      n = split(list, a, " ")
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
      return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    { if (!($1 in first)) order[++n] = $1; first[$1] = first[$1] " " $2; rest[$1] = rest[$1] " " $3 }
    END {
      floor = floorLabel == "" ? 0 : median(rest[floorLabel])
      for (i = 1; i <= n; i++) {
        l = order[i]; r = median(rest[l])
        printf "%-36s %6s %6s", l, median(first[l]), r
        if (floorLabel != "") printf "   %s", floor ? sprintf("%.2f", r / floor) : "-"
        printf "\n"
      }
    }' "$2"
  exit 0
fi

if [ "${1:-}" = --inside ]; then
  # In the X server and the session bus: wakeups.sh --inside label program [argument]...
  shift
  label=$1
  program=$2
  shift 2
  out=$(mktemp)
  # The game's files in a folder of its own, the records table there already, so that a
  # solve opens the new-record window and no message about a missing file.
  dir=$(mktemp -d)
  cd "$dir"
  printf 'Zubrik, 73\r\nDoom , 107\r\nKiller , 146\r\nComet , 210\r\nOwl, 251\r\n' >best.pib
  counts() { # pid: one line per thread, "tid name count"
    local s t
    for s in /proc/"$1"/task/*/status; do
      t=${s%/status}
      awk -v tid="${t##*/}" '/^Name:/ {name = $2} /ctxt_switches/ {n += $2} END {print tid, name, n}' "$s" 2>/dev/null || true
    done
  }
  woke() { # before after: the wake-ups between, then the threads that woke
    awk 'NR == FNR {was[$1] = $3; next}
      { d = $3 - ($1 in was ? was[$1] : 0); total += d; if (d > 0) who = who " " $2 "=" d }
      END {print total + 0, (who == "" ? " -" : who)}' "$1" "$2"
  }
  "$program" "$@" >"$out" 2>/dev/null &
  pid=$!
  # Waited for while it runs: a loaded core only makes it longer.
  while ! grep -q ready "$out" && kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
  if ! grep -q ready "$out"; then
    echo "$label ended before it got ready" >&2
    kill "$pid"; wait "$pid" 2>/dev/null || true
    exit 1
  fi
  counts $pid >"$out.0"; sleep 2
  counts $pid >"$out.2"; sleep 8
  counts $pid >"$out.10"; sleep 2
  counts $pid >"$out.12"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  read -r first firstWho <<<"$(woke "$out.0" "$out.10")"
  read -r rest restWho <<<"$(woke "$out.2" "$out.12")"
  printf '%-34s  %5s  %5s   %s | %s\n' "$label" "$first" "$rest" "$firstWho" "$restWho"
  rm -rf "$out" "$out".* "$dir"
  exit 0
fi

build=$(cd "${1:-$here/../build/release}" && pwd)
rounds=${2:-1}
for c in xvfb-run dbus-run-session; do
  command -v $c >/dev/null || { echo "needs $c (packages xvfb, dbus-daemon)" >&2; exit 1; }
done
cmake --build "$build" --target wakeup_probe wakeup_floor sdvig_click >/dev/null
. "$here/../tests/sound/servers.sh"
work=$(mktemp -d)
trap 'sound_stop; rm -rf "$work"' EXIT
sound_setup "$work" || { echo "$sound_why" >&2; exit 1; }
"${as[@]}" test -x "$build/bench/wakeup_probe" || { echo "$(id -un nobody) cannot run $build/bench/wakeup_probe" >&2; exit 1; }
export QT_QPA_PLATFORM=xcb

measure() { # label program [argument]...
  "${as[@]}" xvfb-run -a -s '-screen 0 1024x768x24 -noreset' \
    dbus-run-session -- "$here/wakeups.sh" --inside "$@"
}

runs=$work/runs
"${as[@]}" touch "$runs"
{
  for round in $(seq "$rounds"); do
    measure "floor: Qt label, still" "$build/bench/wakeup_floor" still
    measure "floor: Qt label ticking 1/s" "$build/bench/wakeup_floor"
    measure "floor: Qt text box, caret" "$build/bench/wakeup_floor" caret
    for server in none pulseaudio pipewire; do
      if [ "$server" != none ]; then
        sound_start "$server" || { echo "$server: $sound_why" >&2; exit 1; }
      fi
      for state in start playing solved records newrecord; do
        measure "game, $server, $state" "$build/bench/wakeup_probe" "$state"
      done
      sound_stop
    done
  done
} | tee "$runs" | sed 's/^/run: /'
# The medians over the rounds, and against the ticking floor.
echo "wake-ups in 10 s, median of $rounds: from the state reached | from 2 s after | × ticking floor"
"$here/wakeups.sh" --medians "$runs" "floor: Qt label ticking 1/s"
