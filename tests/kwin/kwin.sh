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
if [ "$mode" != wayland ] && [ -z "${SDVIG_IN_XVFB:-}" ]; then
  SDVIG_IN_XVFB=1 exec xvfb-run -a -s '-screen 0 1280x1024x24' "$0" "$@"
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
alive() { kill -0 "$game" 2>/dev/null; }
window() { # title [not this id]
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --all --onlyvisible --pid "$game" --name "^$1\$" 2>/dev/null | grep -vx "${2:-none}" | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    alive || return 1
    sleep 0.05
  done
  return 1
}
gone() { # id
  for _ in $(seq 200); do
    xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable' || return 0
    sleep 0.05
  done
  return 1
}
# The frame the window manager put round a window: left top width height; nothing while
# the manager has given the window no frame that is not empty. Without frames, the window
# itself, and nothing once the manager gives it a frame after all.
frame() { # id
  local x y w h l r t b
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\)$/\1 \2 \3 \4/p')
  if [ "$mode" = noframe ]; then
    [ -z "${b:-}" ] || [ "$l$r$t$b" = 0000 ] || return 1
    l=0 r=0 t=0 b=0
  else
    [ -n "${b:-}" ] && [ "$l$r$t$b" != 0000 ] || return 1
  fi
  eval "$(xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left X: *\(-*[0-9]*\)/x=\1/p; s/^ *Absolute upper-left Y: *\(-*[0-9]*\)/y=\1/p; s/^ *Width: \([0-9]*\)/w=\1/p; s/^ *Height: \([0-9]*\)/h=\1/p')"
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
# Waits until the window's frame satisfies a test (a command given the frame's left, top,
# width and height), and prints the frame; prints the last frame seen and fails when it
# never does.
frame_until() { # id test...
  local id=$1 now=
  shift
  for _ in $(seq 200); do
    now=$(frame "$id") && "$@" $now && { echo "$now"; return 0; }
    alive || break
    sleep 0.05
  done
  echo "${now:-no frame}"
  return 1
}
# Any frame will do.
framed() { :; }

eval "$(xwininfo -root | sed -n 's/^ *Width: \([0-9]*\)/screen_w=\1/p; s/^ *Height: \([0-9]*\)/screen_h=\1/p')"
centred() { # x y w h
  local dx=$((2 * $1 + $3 - screen_w)) dy=$((2 * $2 + $4 - screen_h))
  [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]
}
main=$(window "$title") || fail "the main window is no X window on $DISPLAY"
frame_until "$main" framed >/dev/null || fail "the window manager gave the main window no frame"
frame_is_centred=1
got=$(frame_until "$main" centred) || frame_is_centred=
read -r fx fy fw fh <<<"$got"
echo "main window: frame ${fw}x${fh} at $fx,$fy on a ${screen_w}x${screen_h} screen"
if [ "$mode" != noframe ]; then
  [ "$fh" -gt "$(xwininfo -id "$main" | sed -n 's/^ *Height: \([0-9]*\)/\1/p')" ] \
    || fail "the main window's frame has no title bar"
fi
[ -n "$frame_is_centred" ] \
  || fail "the main window's frame stands at $fx,$fy, not in the middle of the screen (off by $((2 * fx + fw - screen_w))/2, $((2 * fy + fh - screen_h))/2)"

# Each dialog's frame opens 1100 and 1050 twips (73 and 70 pixels) right of and below the
# main window's frame. The records window first says that best.pib was missing.
dialogs=("F6 О программе" "F4 Палитра" "F1 Сдвигайка" "F3 Рекордсмены")
open_each() { # main-frame-x main-frame-y
  local dialog key name id mx=$1 my=$2 x y
  at_place() { [ "$1" = $((mx + 73)) ] && [ "$2" = $((my + 70)) ]; }
  for dialog in "${dialogs[@]}"; do
    key=${dialog%% *} name=${dialog#* }
    xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
    xdotool key "$key"
    if [ "$key" = F3 ] && [ ! -e "$work/play/best.pib" ]; then
      id=$(window "Информация") || fail "F3 in a folder without best.pib gave no message"
      xdotool windowactivate --sync "$id" 2>/dev/null; xdotool key Return
      gone "$id" || fail "the message did not close"
    fi
    id=$(window "$name" "$main") || fail "$key opened no window named $name"
    frame_until "$id" framed >/dev/null || fail "the window manager gave $name no frame"
    read -r x y _ _ <<<"$(frame_until "$id" at_place)"
    echo "$key $name: frame at $x,$y, that is +$((x - mx)),+$((y - my)) from the main window"
    at_place "$x" "$y" || fail "$name opened at +$((x - mx)),+$((y - my)) from the main window, not at +73,+70"
    xdotool windowactivate --sync "$id" 2>/dev/null; xdotool key Escape
    gone "$id" || fail "$name did not close on Esc"
  done
  # The main window has not moved while they came and went.
  read -r x y _ _ <<<"$(frame "$main")"
  [ "$x,$y" = "$mx,$my" ] || fail "the main window moved from $mx,$my to $x,$y while the dialogs were open"
}
open_each "$fx" "$fy"

# The player moves the main window: the dialogs follow it.
xdotool windowmove "$main" 100 150
moved() { [ "$1,$2" != "$fx,$fy" ]; }
got=$(frame_until "$main" moved) || fail "the main window could not be moved"
read -r mx my _ _ <<<"$got"
echo "main window moved: frame at $mx,$my"
open_each "$mx" "$my"

alive || fail "the game ended"
echo "PASS"
