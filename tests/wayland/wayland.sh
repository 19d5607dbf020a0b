#!/usr/bin/env bash
# The game on a Wayland desktop, under a real compositor: Weston's headless backend with
# XWayland beside it, started here in a private runtime folder and stopped again by pid.
#  - both displays offered, no platform chosen: the main window is an X window on the
#    XWayland display, asking to stand centred on its screen;
#  - QT_QPA_PLATFORM=wayland: the player's choice holds and no X window appears;
#  - Wayland alone: the game opens its window on Wayland, named after its desktop entry
#    (the app id), and keeps running once the window is drawn and the game idle.
# Usage: wayland.sh path/to/sdvigayka
set -uo pipefail
bin=$(realpath "$1")
title=Сдвигайка
app_id=example.sdvig.sdvigayka # the desktop entry's name

skip() { echo "SKIP: $*"; exit 77; }
for tool in weston Xwayland xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

. "$(dirname "$0")/../support/desktop.sh"
. "$(dirname "$0")/../support/compositor.sh"
compositor_folders

start_compositor weston
display=$DISPLAY
unset DISPLAY

# Starts the game with the given variables on top of a clean slate: no platform chosen,
# no display offered. The Wayland client library logs its requests on stderr.
start() {
  : >"$work/game.log"
  ( cd "$work/play" && exec env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY \
      XDG_RUNTIME_DIR="$runtime" WAYLAND_DEBUG=client "$@" "$bin" ) >"$work/game.log" 2>&1 &
  game=$!
}
finish() { stop_pid "$game"; game=; }
alive() { kill -0 "$game" 2>/dev/null; }
x_window() {
  DISPLAY=$display xdotool search --all --onlyvisible --pid "$game" --name "^$title\$" 2>/dev/null | head -n 1
}
wait_x_window() {
  local id
  wait_until "$game" eval 'id=$(x_window); [ -n "$id" ]' && echo "$id"
}
# The game's main window given its title as a Wayland toplevel. The client library's log
# is read for the requests alone: how it writes an object's id differs between releases.
asked() { grep -qF ".$1" "$work/game.log"; }
wait_wayland_window() { wait_until "$game" asked "set_title(\"$title\")"; }
# The game runs on once its window has shown a first picture and it has taken everything
# the compositor sent: a game that ends by itself has done so by then.
settled() { wait_until "$game" asked "attach(" && until_idle "$game"; }

# Both displays, nothing chosen: X through XWayland.
start DISPLAY="$display" WAYLAND_DISPLAY="$wayland"
id=$(wait_x_window) || fail "with both displays offered the main window is no X window on $display"
grep -q "xdg_toplevel" "$work/game.log" && fail "with both displays offered the game also spoke Wayland"
eval "$(DISPLAY=$display xwininfo -root | sed -n 's/^ *Width: \([0-9]*\)/screen_w=\1/p; s/^ *Height: \([0-9]*\)/screen_h=\1/p')"
eval "$(DISPLAY=$display xwininfo -id "$id" | sed -n 's/^ *Width: \([0-9]*\)/win_w=\1/p; s/^ *Height: \([0-9]*\)/win_h=\1/p')"
# Where the window asks to stand, and the frame the window manager gives it, if any
# (Weston 14 tells one, Weston 10 none): the game places the frame, title bar included, in
# the middle, again once a frame is told, so that is the state waited for.
asks_centred() {
  read -r ask_x ask_y < <(DISPLAY=$display xprop -id "$id" WM_NORMAL_HINTS | sed -n 's/.*specified location: *\(-*[0-9]*\), *\(-*[0-9]*\).*/\1 \2/p')
  l=0 r=0 t=0 b=0
  read -r l r t b < <(DISPLAY=$display xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\)$/\1 \2 \3 \4/p')
  [ -n "${ask_x:-}" ] || return 1
  dx=$((2 * (ask_x - ${l:-0}) + win_w + ${l:-0} + ${r:-0} - screen_w))
  dy=$((2 * (ask_y - ${t:-0}) + win_h + ${t:-0} + ${b:-0} - screen_h))
  [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]
}
wait_until "$game" asks_centred
echo "X window $id, ${win_w}x${win_h}, asks for ${ask_x:-nothing},${ask_y:-} with a frame of $l,$r,$t,$b on a ${screen_w}x${screen_h} screen"
[ -n "${ask_x:-}" ] || fail "the main window asks for no place of its own"
asks_centred \
  || fail "the main window asks for $ask_x,$ask_y, which puts its frame ($l,$r,$t,$b) not in the middle of the ${screen_w}x${screen_h} screen"
finish

# The player chose Wayland: that choice holds.
start DISPLAY="$display" WAYLAND_DISPLAY="$wayland" QT_QPA_PLATFORM=wayland
wait_wayland_window || fail "with QT_QPA_PLATFORM=wayland no Wayland window named $title opened"
settled
alive || fail "with QT_QPA_PLATFORM=wayland the game ended"
[ -z "$(x_window)" ] || fail "with QT_QPA_PLATFORM=wayland the game opened an X window"
asked "set_app_id(\"$app_id\")" || fail "the Wayland window's app id is not $app_id"
echo "QT_QPA_PLATFORM=wayland: a Wayland window, app id $app_id, no X window"
finish

# Wayland alone: the game opens and keeps running.
start WAYLAND_DISPLAY="$wayland"
wait_wayland_window || fail "with Wayland alone no Wayland window named $title opened"
settled
alive || fail "with Wayland alone the game ended"
asked "set_app_id(\"$app_id\")" || fail "with Wayland alone the window's app id is not $app_id"
echo "Wayland alone: a Wayland window, app id $app_id, still running once drawn and idle"
finish

echo "PASS"
