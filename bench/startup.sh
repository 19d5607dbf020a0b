#!/usr/bin/env bash
# The game's start-up against the floor of Qt, side by side in one run: the time from
# process start to the first paint of the window, and the memory held one second after
# start, for the game (startup_probe) and for the smallest Qt Widgets program showing one
# window with a label (startup_floor), run in turn in a real X server inside a session
# bus, as on a desktop. Prints each run, the medians and the game's ratio to the floor,
# and, for comparison, to the floor with a menu bar on its window, with the quartiles of
# each program's first paints beside.
# Usage: bench/startup.sh [build folder] [rounds]
set -euo pipefail
build=$(cd "${1:-$(dirname "$0")/../build/release}" && pwd)
rounds=${2:-15}
for c in xvfb-run dbus-run-session; do
  command -v $c >/dev/null || { echo "needs $c (packages xvfb, dbus-daemon)" >&2; exit 1; }
done
cmake --build "$build" --target startup_probe startup_floor >/dev/null
# Both on the X server started here, also when run from a Wayland desktop.
export QT_QPA_PLATFORM=xcb
export game=$build/bench/startup_probe floor=$build/bench/startup_floor rounds
xvfb-run -a -s '-screen 0 1024x768x24 -noreset' dbus-run-session -- bash -c '
  dir=$(mktemp -d); cd "$dir"
  one() { # name program [argument]: prints "name ms kB"
    SDVIG_BENCH_T0=$(date +%s%N) "$2" ${3:-} 2>/dev/null \
      | awk -v n="$1" "/first paint/ {ms=\$3} /resident/ {kb=\$5} END {print n, ms, kb}"
  }
  # One start of each first, unmeasured, so both find the same warm caches.
  one game "$game" >/dev/null; one floor "$floor" >/dev/null
  for i in $(seq "$rounds"); do one game "$game"; one floor "$floor"; one floor+menu "$floor" menu-bar; done
  rm -rf "$dir"' | awk '
  { print "run:", $1, $2 " ms", $3 " kB"; ms[$1] = ms[$1] " " $2; kb[$1] = kb[$1] " " $3 }
  # The value a fraction f of the way through the sorted list, between neighbours.
  function quantile(list, f,   a, n, i, j, t, x) {
    n = split(list, a, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
    x = 1 + (n - 1) * f; i = int(x)
    return i < n ? a[i] + (x - i) * (a[i + 1] - a[i]) : a[n]
  }
  function median(list) { return quantile(list, 0.5) }
  END {
    for (p in ms) printf "%s: first paint quartiles %.2f – %.2f ms\n", p, quantile(ms[p], 0.25), quantile(ms[p], 0.75)
    gm = median(ms["game"]); fm = median(ms["floor"]); gk = median(kb["game"]); fk = median(kb["floor"])
    bm = median(ms["floor+menu"]); bk = median(kb["floor+menu"])
    printf "median first paint: game %.2f ms, floor %.2f ms, ratio %.3f\n", gm, fm, gm / fm
    printf "median resident after 1 s: game %.1f MB, floor %.1f MB, ratio %.2f\n", gk / 1024, fk / 1024, gk / fk
    printf "with a menu bar on the floor: %.2f ms, %.1f MB; the game'"'"'s ratios %.3f and %.2f\n", bm, bk / 1024, gm / bm, gk / bk
  }'
