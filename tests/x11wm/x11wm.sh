#!/usr/bin/env bash
# The game under a plain X window manager that draws frames and a task bar of its own
# (IceWM, as a small desktop runs it), on an X server of its own, in a private runtime
# folder, stopped again by pid: the main window's frame stands centred on the screen, every
# dialog opens at its fixed offset from the main window's frame, before and after the main
# window is moved, and no dialog is in the task bar.
# Usage: x11wm.sh icewm path/to/sdvigayka
set -uo pipefail
wm=$1
bin=$(realpath "$2")
title=Сдвигайка

skip() {
  [ "${CI:-}" = true ] && { echo "FAIL: $* (tools/setup.sh installs it)"; exit 1; }
  echo "SKIP: $*"; exit 77
}
for tool in "$wm" xvfb-run xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
if [ -z "${SDVIG_IN_XVFB:-}" ]; then
  SDVIG_IN_XVFB=1 exec xvfb-run -a -s '-screen 0 1280x1024x24 -noreset' "$0" "$@"
fi

. "$(dirname "$0")/../support/desktop.sh"
. "$(dirname "$0")/../support/compositor.sh"
compositor_folders
not_started=fail
# The manager's settings go to the test's folder, not to the user's.
export HOME=$work/home XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME"
start_compositor "$wm"
start_game
. "$(dirname "$0")/../support/placement.sh"
check_placement
alive || fail "the game ended"
echo "PASS"
