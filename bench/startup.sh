#!/usr/bin/env bash
# The game's start-up against the floor of Qt, side by side in one run: the time from
# process start to the first paint of the window, and the memory held one second after
# start, for the game (startup_probe) and for the smallest Qt Widgets program showing one
# window with a label (startup_floor), run in turn in a real X server inside a session
# bus, as on a desktop. Prints each run, the medians and the game's ratio to the floor,
# and, for comparison, to the floor with a menu bar on its window, with the quartiles of
# each program's first paints beside. Beside the time, the processor time each program
# had used by its first paint and what the X server used while it started: on one core
# the first paint waits for nothing but these, so they show where its time goes.
# With "at-paint" each program ends at its first paint and there is no memory figure: a
# round takes a tenth of a second instead of a second, for the hundreds of rounds that set
# a ratio to a hundredth on a shared machine.
# Usage: bench/startup.sh [build folder] [rounds] [at-paint]
set -euo pipefail
build=$(cd "${1:-$(dirname "$0")/../build/release}" && pwd)
rounds=${2:-15}
case ${3:-} in
  '') ;;
  at-paint) export SDVIG_BENCH_END_AT_PAINT=1 ;;
  *) echo "usage: $0 [build folder] [rounds] [at-paint]" >&2; exit 2 ;;
esac
for c in xvfb-run dbus-run-session; do
  command -v $c >/dev/null || { echo "needs $c (packages xvfb, dbus-daemon)" >&2; exit 1; }
done
cmake --build "$build" --target startup_probe startup_floor >/dev/null
# Both on the X server started here, also when run from a Wayland desktop.
export QT_QPA_PLATFORM=xcb
export game=$build/bench/startup_probe floor=$build/bench/startup_floor rounds
xvfb-run -a -s '-screen 0 1024x768x24 -noreset' dbus-run-session -- bash -c '
  dir=$(mktemp -d); cd "$dir"
  # The X server xvfb-run started for this run (its child, beside dbus-run-session), not
  # any other on the machine; its processor time in nanoseconds is the first field of
  # its schedstat. Where it is not found its time counts as 0.
  xserver=$(pgrep -P "$(ps -o ppid= -p "$PPID" | tr -d " ")" -x Xvfb || true)
  xtime() { local t=0; [ -n "$xserver" ] && read -r t _ <"/proc/$xserver/schedstat"; echo "$t"; }
  one() { # name program [argument]: prints "name ms kB cpu-ms x-server-ms"
    local x0 x1
    x0=$(xtime)
    SDVIG_BENCH_T0=$(date +%s%N) "$2" ${3:-} 2>/dev/null >"$dir/out"
    x1=$(xtime)
    awk -v n="$1" -v x=$(( (x1 - x0) / 1000 )) "/^first paint/ {ms=\$3} /^processor time/ {cpu=\$3}
      /resident/ {kb=\$5} END {print n, ms, kb ? kb : \"-\", cpu, x / 1000}" "$dir/out"
  }
  # One start of each first, unmeasured, so both find the same warm caches.
  one game "$game" >/dev/null; one floor "$floor" >/dev/null
  for i in $(seq "$rounds"); do one game "$game"; one floor "$floor"; one floor+menu "$floor" menu-bar; done
  rm -rf "$dir"' | awk -v rounds="$rounds" '
  { print "run:", $1, $2 " ms", $3 " kB", $4 " ms processor", $5 " ms X server"
    ms[$1] = ms[$1] " " $2; kb[$1] = kb[$1] " " $3; cpu[$1] = cpu[$1] " " $4; x[$1] = x[$1] " " $5
    # Each third of the rounds apart too: how far their ratios lie apart shows how closely
    # the whole run sets the ratio on a machine whose load moves.
    third = int(3 * (count[$1]++) / rounds); part[$1, third] = part[$1, third] " " $2 }
  # The value a fraction f of the way through the sorted list, between neighbours.
  function quantile(list, f,   a, n, i, j, t, x) {
    n = split(list, a, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
    x = 1 + (n - 1) * f; i = int(x)
    return i < n ? a[i] + (x - i) * (a[i + 1] - a[i]) : a[n]
  }
  function median(list) { return quantile(list, 0.5) }
  END {
    for (p in ms) printf "%s: first paint quartiles %.2f – %.2f ms; median processor time by then %.2f ms, X server %.2f ms a start\n",
      p, quantile(ms[p], 0.25), quantile(ms[p], 0.75), median(cpu[p]), median(x[p])
    gm = median(ms["game"]); fm = median(ms["floor"]); bm = median(ms["floor+menu"])
    printf "median first paint: game %.2f ms, floor %.2f ms, ratio %.3f\n", gm, fm, gm / fm
    if (kb["game"] !~ /-/) {
      gk = median(kb["game"]); fk = median(kb["floor"]); bk = median(kb["floor+menu"])
      printf "median resident after 1 s: game %.1f MB, floor %.1f MB, ratio %.2f\n", gk / 1024, fk / 1024, gk / fk
      printf "with a menu bar on the floor: %.2f ms, %.1f MB; the game'"'"'s ratios %.3f and %.2f\n", bm, bk / 1024, gm / bm, gk / bk
    } else
      printf "with a menu bar on the floor: %.2f ms; the game'"'"'s ratio %.3f\n", bm, gm / bm
    if (rounds >= 3)
      printf "the game'"'"'s ratio to the floor with a menu bar in each third of the rounds: %.3f, %.3f, %.3f\n",
        median(part["game", 0]) / median(part["floor+menu", 0]), median(part["game", 1]) / median(part["floor+menu", 1]),
        median(part["game", 2]) / median(part["floor+menu", 2])
  }'
