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
# The frame the window manager put round a window: left top width height.
frame() { # id
  local x y w h l r t b
  for _ in $(seq 100); do
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\)$/\1 \2 \3 \4/p')
    [ -n "${b:-}" ] && break
    sleep 0.05
  done
  [ -n "${b:-}" ] || return 1
  eval "$(xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left X: *\(-*[0-9]*\)/x=\1/p; s/^ *Absolute upper-left Y: *\(-*[0-9]*\)/y=\1/p; s/^ *Width: \([0-9]*\)/w=\1/p; s/^ *Height: \([0-9]*\)/h=\1/p')"
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
# Waits until the window has stood still at the same place for a moment.
settled() { # id
  local last= now
  for _ in $(seq 40); do
    now=$(frame "$1") || return 1
    [ "$now" = "$last" ] && { echo "$now"; return 0; }
    last=$now
    sleep 0.1
  done
  echo "$now"
}

main=$(window "$title") || fail "with both displays offered the main window is no X window on $display"
read -r fx fy fw fh < <(settled "$main") || fail "the window manager gave the main window no frame"
eval "$(xwininfo -root | sed -n 's/^ *Width: \([0-9]*\)/screen_w=\1/p; s/^ *Height: \([0-9]*\)/screen_h=\1/p')"
echo "main window: frame ${fw}x${fh} at $fx,$fy on a ${screen_w}x${screen_h} screen"
[ "$fh" -gt "$(xwininfo -id "$main" | sed -n 's/^ *Height: \([0-9]*\)/\1/p')" ] \
  || fail "the main window's frame has no title bar"
dx=$((2 * fx + fw - screen_w)); dy=$((2 * fy + fh - screen_h))
[ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ] \
  || fail "the main window's frame stands at $fx,$fy, not in the middle of the screen (off by $dx/2, $dy/2)"

# Each dialog's frame opens 1100 and 1050 twips (73 and 70 pixels) right of and below the
# main window's frame. The records window first says that best.pib was missing.
dialogs=("F6 О программе" "F4 Палитра" "F1 Сдвигайка" "F3 Рекордсмены")
open_each() { # main-frame-x main-frame-y
  local dialog key name id mx=$1 my=$2 x y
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
    read -r x y _ _ < <(settled "$id") || fail "the window manager gave $name no frame"
    echo "$key $name: frame at $x,$y, that is +$((x - mx)),+$((y - my)) from the main window"
    [ "$((x - mx))" = 73 ] && [ "$((y - my))" = 70 ] \
      || fail "$name opened at +$((x - mx)),+$((y - my)) from the main window, not at +73,+70"
    xdotool windowactivate --sync "$id" 2>/dev/null; xdotool key Escape
    gone "$id" || fail "$name did not close on Esc"
  done
}
open_each "$fx" "$fy"

# The player moves the main window: the dialogs follow it.
xdotool windowmove "$main" 100 150
for _ in $(seq 40); do
  read -r mx my _ _ < <(settled "$main")
  [ "$mx,$my" != "$fx,$fy" ] && break
  sleep 0.1
done
[ "$mx,$my" != "$fx,$fy" ] || fail "the main window could not be moved"
echo "main window moved: frame at $mx,$my"
open_each "$mx" "$my"

alive || fail "the game ended"
echo "PASS"
