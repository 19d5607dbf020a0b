#!/usr/bin/env bash
# The game under KDE's window manager, KWin, in either of its forms:
#   x11      kwin_x11 on an X server of its own (Xvfb);
#   wayland  kwin_wayland, headless on a virtual output, with XWayland;
#   noframe  kwin_x11 again, with a window rule that gives no window a frame: a manager
#            that never tells a frame at all.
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
  x11 | noframe) tools=(kwin_x11 xvfb-run) ;;
  wayland) tools=(kwin_wayland Xwayland) ;;
  *) echo "usage: kwin.sh x11|wayland|noframe path/to/sdvigayka"; exit 2 ;;
esac
for tool in "${tools[@]}" dbus-run-session xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
# -noreset: an X server resets itself each time its last client leaves, and a client that
# comes during the reset is turned away. The polls below come and go before KWin is in.
if [ "$mode" != wayland ] && [ -z "${SDVIG_IN_XVFB:-}" ]; then
  SDVIG_IN_XVFB=1 exec xvfb-run -a -s '-screen 0 1280x1024x24 -noreset' "$0" "$@"
fi

work=$(mktemp -d)
runtime=$work/runtime
mkdir -m 700 "$runtime" "$work/play"
session=
game=

. "$(dirname "$0")/../support/desktop.sh"
cleanup() {
  [ -n "$game" ] && stop_pid "$game"
  if [ -n "$session" ]; then
    # The session's bus and KWin are its children; kwin_wayland takes its XWayland and
    # the program it started along.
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
# The window manager is up when the root window names its check window.
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# KWin's own settings and caches go to the test's folder, not to the user's.
export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/data
if [ "$mode" = noframe ]; then
  mkdir -p "$XDG_CONFIG_HOME"
  printf '[General]\ncount=1\nrules=1\n\n[1]\nDescription=no frames\nnoborder=true\nnoborderrule=2\n' \
    >"$XDG_CONFIG_HOME/kwinrulesrc"
fi
if [ "$mode" != wayland ]; then
  env -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$runtime" \
    dbus-run-session -- kwin_x11 >"$work/kwin.log" 2>&1 &
  session=$!
  for _ in $(seq 300); do
    wm_up && break
    kill -0 "$session" 2>/dev/null || break
    sleep 0.1
  done
  wm_up || { tail -n 15 "$work/kwin.log"; fail "kwin_x11 did not start here (see its log above)"; }
  echo "kwin_x11 is up on $DISPLAY"
else
  # kwin_wayland is installed with a file capability (to raise its limits) that a
  # container's bounding set may not allow, and then it cannot be started at all; a copy
  # without it runs the same.
  cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
  # KWin starts the program given once XWayland is up, with the displays in its
  # environment: it writes them down for this script.
  printf '#!/bin/sh\nenv | grep -E "^(DISPLAY|XAUTHORITY|WAYLAND_DISPLAY)=" >"%s/displays.tmp"\nmv "%s/displays.tmp" "%s/displays"\nexec sleep infinity\n' \
    "$work" "$work" "$work" >"$work/started.sh"
  chmod +x "$work/started.sh"
  env -u DISPLAY -u XAUTHORITY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$runtime" \
    dbus-run-session -- "$work/kwin_wayland" --virtual --width 1280 --height 1024 --xwayland \
    --socket sdvigayka-kwin "$work/started.sh" >"$work/kwin.log" 2>&1 &
  session=$!
  for _ in $(seq 300); do
    [ -s "$work/displays" ] && break
    kill -0 "$session" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$work/displays" ] || { tail -n 15 "$work/kwin.log"; fail "kwin_wayland with XWayland did not start here (see its log above)"; }
  DISPLAY=$(sed -n 's/^DISPLAY=//p' "$work/displays")
  XAUTHORITY=$(sed -n 's/^XAUTHORITY=//p' "$work/displays")
  wayland=$(sed -n 's/^WAYLAND_DISPLAY=//p' "$work/displays")
  export DISPLAY XAUTHORITY
  [ -n "$XAUTHORITY" ] || unset XAUTHORITY
  for _ in $(seq 300); do
    wm_up && break
    kill -0 "$session" 2>/dev/null || break
    sleep 0.1
  done
  wm_up || { tail -n 15 "$work/kwin.log"; fail "kwin_wayland's XWayland on $DISPLAY has no window manager"; }
  echo "kwin_wayland is up: Wayland display $wayland, XWayland on $DISPLAY"
fi

( cd "$work/play" && exec env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" ${wayland:+WAYLAND_DISPLAY="$wayland"} \
    "$bin" ) >"$work/game.log" 2>&1 &
game=$!
. "$(dirname "$0")/../support/placement.sh"
check_placement
alive || fail "the game ended"
echo "PASS"
