# Sourced by the tests that start the game under a real window manager and check where
# its windows open: the main window's frame centred on the screen, and each dialog's frame
# 1100 and 1050 twips (73 and 70 pixels) right of and below the main window's, before and
# after the player moves the main window, which stays put meanwhile; no dialog is in the
# task bar. Every wait is for a
# state of the windows, never for a time, for as long as the game runs.
# Needs: $game (the game's pid), $title (the main window's caption), $work/play (the
# game's folder), a function fail; $mode=noframe where the manager gives no window a
# frame. Call check_placement once the game runs. With $scale (the game's scale factor,
# from QT_SCALE_FACTOR or Xft.dpi; 1 unless set), what is checked is in the screen's
# device pixels: the dialogs' offsets are the same twips, so many more pixels, and as the
# toolkit rounds logical pixels to device ones a fractional scale may be off by one.

alive() { kill -0 "$game" 2>/dev/null; }
window() { # title [not this id]
  local id
  found() { id=$(xdotool search --all --onlyvisible --pid "$game" --name "^$1\$" 2>/dev/null | grep -vx "${2:-none}" | head -n 1); [ -n "$id" ]; }
  wait_until "$game" found "$@" && echo "$id"
}
gone() { # id
  unviewable() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
  wait_until "$game" unviewable "$1"
}
# The frame the window manager put round a window: left top width height; nothing while
# the manager has given the window no frame that is not empty. Without frames, the window
# itself, and nothing once the manager gives it a frame after all.
frame() { # id
  local x y w h l r t b
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\)$/\1 \2 \3 \4/p')
  if [ "${mode:-}" = noframe ]; then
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
  satisfied() { now=$(frame "$id") && "$@" $now; }
  wait_until "$game" satisfied "$@" && { echo "$now"; return 0; }
  echo "${now:-no frame}"
  return 1
}
# Any frame will do.
framed() { :; }

# Whether a number of device pixels is a number of logical ones at $scale, exactly at
# scale 1, within a device pixel at any other.
scaled_is() { # device logical
  awk -v d="$1" -v l="$2" -v s="${scale:-1}" 'BEGIN { e = d - l * s; if (e < 0) e = -e; exit !(s == 1 ? e == 0 : e <= 1) }'
}

check_placement() {
  eval "$(xwininfo -root | sed -n 's/^ *Width: \([0-9]*\)/screen_w=\1/p; s/^ *Height: \([0-9]*\)/screen_h=\1/p')"
  # The middle of the screen's free area, as the manager tells it (a task bar of its own
  # takes a strip of the screen); the whole screen where it tells none.
  area_x=0 area_y=0 area_w=$screen_w area_h=$screen_h
  read -r area_x area_y area_w area_h < <(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p')
  area_x=${area_x:-0} area_y=${area_y:-0} area_w=${area_w:-$screen_w} area_h=${area_h:-$screen_h}
  centred() { # x y w h
    local dx=$((2 * ($1 - area_x) + $3 - area_w)) dy=$((2 * ($2 - area_y) + $4 - area_h)) off=1
    [ "${scale:-1}" = 1 ] || off=2
    [ "${dx#-}" -le $off ] && [ "${dy#-}" -le $off ]
  }
  main=$(window "$title") || fail "the main window is no X window on $DISPLAY"
  frame_until "$main" framed >/dev/null || fail "the window manager gave the main window no frame"
  frame_is_centred=1
  got=$(frame_until "$main" centred) || frame_is_centred=
  read -r fx fy fw fh <<<"$got"
  echo "main window: frame ${fw}x${fh} at $fx,$fy on a ${screen_w}x${screen_h} screen"
  if [ "${mode:-}" != noframe ]; then
    [ "$fh" -gt "$(xwininfo -id "$main" | sed -n 's/^ *Height: \([0-9]*\)/\1/p')" ] \
      || fail "the main window's frame has no title bar"
  fi
  [ -n "$frame_is_centred" ] \
    || fail "the main window's frame stands at $fx,$fy, not in the middle of the screen's free area ${area_w}x${area_h}+${area_x}+${area_y} (off by $((2 * (fx - area_x) + fw - area_w))/2, $((2 * (fy - area_y) + fh - area_h))/2)"

  # Each dialog's frame opens 1100 and 1050 twips (73 and 70 pixels at scale 1) right of
  # and below the main window's frame. The records window first says that best.pib was missing.
  dialogs=("F6 О программе" "F4 Палитра" "F1 Сдвигайка" "F3 Рекордсмены")
  open_each() { # main-frame-x main-frame-y
    local dialog key name id mx=$1 my=$2 x y
    at_place() { scaled_is $(($1 - mx)) 73 && scaled_is $(($2 - my)) 70; }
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
      at_place "$x" "$y" || fail "$name opened at +$((x - mx)),+$((y - my)) from the main window, not at +73,+70 at scale ${scale:-1}"
      # A dialog of the main window's, not a window of its own in the task bar.
      xprop -id "$id" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR \
        || fail "$name is in the task bar: $(xprop -id "$id" _NET_WM_STATE)"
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
}
