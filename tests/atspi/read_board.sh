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

if ! in_own_desktop; then
  [ -x "$launcher" ] || skip "no accessibility bus (at-spi2-core missing)"
  "$py" -c 'import pyatspi' 2>/dev/null || skip "no reader library (python3-pyatspi missing)"
  restart_in_own_desktop --bus dbus-send -- "$@"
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
[ "$result" = 0 ] || show_log "the game's standard error" "$dir/game.log"
exit "$result"
