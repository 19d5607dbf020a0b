#!/usr/bin/env bash
# Starts the game in its own X server and session bus with the accessibility bus beside
# it, and reads it with the screen readers' own library (read_board.py).
# Usage: read_board.sh path/to/sdvigayka
set -uo pipefail
bin=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
skip() { echo "SKIP: $*"; exit 77; }
. "$here/../support/desktop.sh"
launcher=$a11y_launcher
# The reader library is a Debian package: it lives with Debian's own Python, which may not
# be the first python3 on the path.
py=/usr/bin/python3
[ -x "$py" ] || py=python3

if [ -z "${SDVIG_IN_BUS:-}" ]; then
  command -v xvfb-run >/dev/null || skip "no X server can be had here (xvfb-run missing)"
  command -v dbus-run-session >/dev/null || skip "no session bus can be had here (dbus-run-session missing)"
  [ -x "$launcher" ] || skip "no accessibility bus (at-spi2-core missing)"
  "$py" -c 'import pyatspi' 2>/dev/null || skip "no reader library (python3-pyatspi missing)"
  SDVIG_IN_BUS=1 exec xvfb-run -a -s '-screen 0 1024x768x24' dbus-run-session -- "$0" "$@"
fi

dir=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  rm -rf "$dir"
}
trap cleanup EXIT

start_a11y_bus "$dir"

cd "$dir" || exit 1
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$bin" 2>"$dir/game.log" &
game=$!
pids=("$game" "${pids[@]}")

timeout 60 "$py" "$here/read_board.py" "$game"
result=$?
[ "$result" = 124 ] && echo "FAIL: reading the game took more than a minute"
[ "$result" = 0 ] || { echo "--- game log:"; cat "$dir/game.log"; }
exit "$result"
