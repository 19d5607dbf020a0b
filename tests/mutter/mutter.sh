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

. "$(dirname "$0")/../support/desktop.sh"
. "$(dirname "$0")/../support/compositor.sh"
compositor_folders

start_compositor mutter
start_game
. "$(dirname "$0")/../support/placement.sh"
check_placement
alive || fail "the game ended"
echo "PASS"
