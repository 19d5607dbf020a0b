#!/usr/bin/env bash
# The game on GNOME's compositor: mutter, headless with one virtual monitor, as a Wayland
# display server with XWayland, started here inside a session bus of its own and a
# private runtime folder, and stopped again by pid. With both displays offered the game
# is an X window there; the window manager's frame round the main window stands centred
# on the screen, title bar and all, and every dialog opens at its fixed offset from the
# main window's frame: where the main window first stood, and again after it was moved.
# Usage: mutter.sh path/to/sdvigayka
set -uo pipefail
bin=$(realpath "$1")
title=Сдвигайка

skip() { echo "SKIP: $*"; exit 77; }
for tool in mutter Xwayland dbus-run-session xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

work=$(mktemp -d)
runtime=$work/runtime
mkdir -m 700 "$runtime" "$work/play"
session=
game=

. "$(dirname "$0")/../support/desktop.sh"
cleanup() {
  [ -n "$game" ] && stop_pid "$game"
  if [ -n "$session" ]; then
    # The session's bus and mutter are its children; mutter takes its XWayland along.
    local children
    children=$(cat /proc/"$session"/task/*/children 2>/dev/null)
    for p in $children; do stop_pid "$p"; done
    stop_pid "$session"
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "--- the game said:"; tail -n 20 "$work/game.log" 2>/dev/null
  exit 1
}

env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$runtime" \
  dbus-run-session -- mutter --headless --virtual-monitor 1280x1024 --wayland \
  >"$work/mutter.log" 2>&1 &
session=$!
display=
auth=
for _ in $(seq 200); do
  display=$(sed -n 's/.*Using public X11 display \(:[0-9][0-9]*\).*/\1/p' "$work/mutter.log" | head -n 1)
  auth=$(ls "$runtime"/.mutter-Xwaylandauth.* 2>/dev/null | head -n 1)
  [ -n "$display" ] && [ -n "$auth" ] && DISPLAY=$display XAUTHORITY=$auth xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 && break
  kill -0 "$session" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$display" ] || [ -z "$auth" ] || ! DISPLAY=$display XAUTHORITY=$auth xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1; then
  tail -n 15 "$work/mutter.log"
  skip "mutter with XWayland did not start here (see its log above)"
fi
wayland=$(sed -n "s/.*Using Wayland display name '\([^']*\)'.*/\1/p" "$work/mutter.log" | head -n 1)
echo "mutter is up: Wayland display ${wayland:-?}, XWayland on $display"
export DISPLAY=$display XAUTHORITY=$auth

( cd "$work/play" && exec env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$wayland" \
    "$bin" ) >"$work/game.log" 2>&1 &
game=$!
. "$(dirname "$0")/../support/placement.sh"
check_placement
alive || fail "the game ended"
echo "PASS"
