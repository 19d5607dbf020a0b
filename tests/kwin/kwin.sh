#!/usr/bin/env bash
# The game under KDE's window manager, KWin, in either of its forms:
#   x11      kwin_x11 on an X server of its own (Xvfb);
#   wayland  kwin_wayland, headless on a virtual output, with XWayland;
#   noframe  kwin_x11 again, with a window rule that gives no window a frame: a manager
#            that never tells a frame at all;
#   scaled   kwin_x11 again, the game started at each of the larger scales a player sets,
#            by QT_SCALE_FACTOR and by the X resource Xft.dpi (125 %, 150 %, 200 %).
# Each runs inside a session bus of its own and a private runtime folder, with the Breeze
# window decoration Plasma gives its windows, and is stopped again by pid. KWin does not
# take the question for a window's frame before the window is mapped: it gives the frame
# only as it maps the window. The game is an X window there; the frame round the main
# window stands centred on the screen, title bar and all (without frames, the window
# itself), and every dialog opens at its fixed offset from the main window's frame: where
# the main window first stood, and again after it was moved; the main window stays where
# it stands while the dialogs come and go.
# Usage: kwin.sh x11|wayland|noframe path/to/sdvigayka
set -uo pipefail
mode=$1
bin=$(realpath "$2")
title=Сдвигайка

# Under CI the tools are there (tools/setup.sh installs them): a missing one is a fault.
skip() {
  [ "${CI:-}" = true ] && { echo "FAIL: $* (tools/setup.sh installs it)"; exit 1; }
  echo "SKIP: $*"; exit 77
}
case $mode in
  x11 | noframe | scaled) tools=(kwin_x11 xvfb-run) ;;
  wayland) tools=(kwin_wayland Xwayland) ;;
  *) echo "usage: kwin.sh x11|wayland|noframe|scaled path/to/sdvigayka"; exit 2 ;;
esac
for tool in "${tools[@]}" dbus-run-session xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
# -noreset: an X server resets itself each time its last client leaves, and a client that
# comes during the reset is turned away. The polls below come and go before KWin is in.
if [ "$mode" != wayland ] && [ -z "${SDVIG_IN_XVFB:-}" ]; then
  SDVIG_IN_XVFB=1 exec xvfb-run -a -s '-screen 0 1280x1024x24 -noreset' "$0" "$@"
fi

. "$(dirname "$0")/../support/desktop.sh"
. "$(dirname "$0")/../support/compositor.sh"
compositor_folders
not_started=fail

# KWin's own settings and caches go to the test's folder, not to the user's.
export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/data
if [ "$mode" = noframe ]; then
  mkdir -p "$XDG_CONFIG_HOME"
  printf '[General]\ncount=1\nrules=1\n\n[1]\nDescription=no frames\nnoborder=true\nnoborderrule=2\n' \
    >"$XDG_CONFIG_HOME/kwinrulesrc"
fi
if [ "$mode" = wayland ]; then start_compositor kwin_wayland; else start_compositor kwin_x11; fi
. "$(dirname "$0")/../support/placement.sh"
if [ "$mode" != scaled ]; then
  start_game
  check_placement
  alive || fail "the game ended"
  echo "PASS"
  exit 0
fi

# The scale as the player sets it: the variable, or the X resource the desktop's settings
# write (Qt reads it from the root window as it starts).
rows=("QT_SCALE_FACTOR=1.25 1.25" "QT_SCALE_FACTOR=1.5 1.5" "QT_SCALE_FACTOR=2 2"
  "Xft.dpi=120 1.25" "Xft.dpi=144 1.5" "Xft.dpi=192 2")
for row in "${rows[@]}"; do
  read -r setting scale <<<"$row"
  echo "--- $setting"
  if [ "${setting%%=*}" = Xft.dpi ]; then
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	${setting#*=}
" || fail "could not set $setting"
    start_game
  else
    xprop -root -remove RESOURCE_MANAGER
    start_game "$setting"
  fi
  check_placement
  alive || fail "the game ended at $setting"
  stop_pid "$game"
  game=
done
echo "PASS"
