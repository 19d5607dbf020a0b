#!/usr/bin/env bash
# Plays one game in a real X server with real input events, as a player would: opens
# the About and palette windows and closes them, types the developer code, starts the
# clock on the ordered board from the developer menu, slides tiles with the arrow keys
# and back, clicks the last tile home (which ends the game), confirms the lost-file
# message, types a name into the new-record window and presses OK. Then checks best.pib
# byte for byte and that the records window is up; closes it and deals with F2 and
# plays arrows again, which only works if the main window has taken the keyboard back.
# Every window's caption, as the window manager reads it (_NET_WM_NAME), must be
# exactly the game's own, and the main window's icon (_NET_WM_ICON) the game's icon files.
# The board on the screen is compared with the board the game draws off the screen,
# which also tells when a window that lay over it has gone and it is drawn again.
# Usage: play.sh path/to/sdvigayka developer-code path/to/render_offscreen
set -uo pipefail
bin=$(realpath "$1")
code=$2
render=$(realpath "$3")
name=Tester

. "$(dirname "$0")/../support/desktop.sh"
in_own_desktop || restart_in_own_desktop xdotool xprop import compare convert identify python3 -- "$@"

fail() {
  echo "FAIL: $*"
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  show_log "the game's standard error" "$log"
  exit 1
}
# Waits for a visible window with the given title and prints its id.
window() {
  local id
  titled() { id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -1); [ -n "$id" ]; }
  wait_until "$pid" titled "$1" && echo "$id"
}
# The caption the window manager shows for the window.
caption_is() { # window-id expected
  local got
  got=$(xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
  [ "$got" = "$2" ] || fail "the window manager shows the caption \"$got\" instead of \"$2\""
}
gone() {
  untitled() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
  wait_until "$pid" untitled "$1"
}

dir=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$dir" "$log"' EXIT
cd "$dir" || exit 1
"$bin" 2>"$log" &
pid=$!

main=$(window "Сдвигайка") || fail "the main window did not appear"
caption_is "$main" "Сдвигайка"
here=$(dirname "$(realpath "$0")")
icons=$here/../../resources/icons
xprop -id "$main" -f _NET_WM_ICON 32c '=$0+' _NET_WM_ICON >"$dir/icon.txt"
python3 "$here/icon_matches.py" "$dir/icon.txt" "$icons/sdvigayka-32.png" "$icons/sdvigayka-64.png" \
  "$icons/sdvigayka-128.png" || fail "the window manager is not given the game's icon"
eval "$(xdotool getwindowgeometry --shell "$main")"
menubar=$((HEIGHT - 260))

# The board as the screen shows it, without the clock, which ticks.
board=249x216+8+$((menubar + 36))
board_shot() { import -window "$main" -crop "$board" +repage "$dir/$1.png" 2>/dev/null; }
differs() { [ "$(compare -metric AE "$dir/$1.png" "$dir/$2.png" null: 2>&1)" != 0 ]; }
# Waits for a part of a window on the screen to look like shot $3, which a window is
# not yet when it first shows, nor when one that lay over it has just gone; the last
# look is left in shot $4.
until_shows() { # window crop expected-shot last-shot
  shows() { import -window "$1" -crop "$2" +repage "$dir/$4.png" 2>/dev/null && ! differs "$3" "$4"; }
  wait_until "$pid" shows "$@"
}
until_board() { until_shows "$main" "$board" "$1" now; }
# Presses a key and waits for the board to differ from shot $2 (or, with "same", to
# look like it again); the new picture is left in shot $3.
key_and_wait() { # key from-shot new-shot [same]
  xdotool key "$1"
  moved() {
    board_shot "$3"
    if [ "${4:-}" = same ]; then ! differs "$2" "$3"; else differs "$2" "$3"; fi
  }
  wait_until "$pid" moved "$@"
}

# The main window as it opens, drawn off the screen in the same folder: the board in
# home order, in the same colours.
QT_QPA_PLATFORM=offscreen "$render" main "$dir/drawn.png" 2>/dev/null || fail "could not draw the main window"
[ "$(identify -format %wx%h "$dir/drawn.png")" = "${WIDTH}x$HEIGHT" ] \
  || fail "the main window is $(identify -format %wx%h "$dir/drawn.png") drawn off the screen, ${WIDTH}x$HEIGHT on it"
convert "$dir/drawn.png" -crop "$board" +repage "$dir/home.png"
until_board home || fail "the board on the screen differs from the board the game draws"

# The About window (F6) and the palette window (F4), each closed with Esc.
for dialog in "F6 О программе" "F4 Палитра"; do
  key=${dialog%% *} title=${dialog#* }
  xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
  xdotool key "$key"
  id=$(window "$title") || fail "the window $title did not open on $key"
  caption_is "$id" "$title"
  xdotool windowactivate --sync "$id" 2>/dev/null; xdotool key Escape
  gone "$title" || fail "the window $title did not close"
done

# The clock starts on the ordered board from the developer menu, and Down slides tile 12
# into the blank, once the menu has gone from over the board.
developer_start "$pid" "$code" || fail "the developer menu did not start the game"
until_board home || fail "the board was not drawn again after the developer menu"
key_and_wait Down home down || fail "the Down arrow moved no tile"
# Right slides tile 11 into the blank above 12, Left takes it back.
key_and_wait Right down right || fail "the Right arrow moved no tile"
key_and_wait Left right left || fail "the Left arrow moved no tile"
key_and_wait Left left left same || fail "Left and Right did not bring the board back"
# Tile 12, now in the bottom-right cell, goes home with a click: the board is solved.
xdotool mousemove --window "$main" $((36 + 3 * 64)) $((menubar + 19 + 16 + 24 + 3 * 56)) click 1
window "Информация" >/dev/null || fail "the game did not end"

info=$(window "Информация") || fail "the lost-file message did not appear"
caption_is "$info" "Информация"
xdotool windowactivate --sync "$info" 2>/dev/null; xdotool key Return
gone "Информация" || fail "the message did not close"

entry=$(new_window "$pid" "$main") || fail "the new-record window did not appear"
caption_is "$entry" "Сдвигайка"
xdotool windowactivate --sync "$entry" 2>/dev/null
xdotool type --delay 30 "$name"
xdotool key Tab space

records=$(window "Рекордсмены") || fail "the records window did not appear"
caption_is "$records" "Рекордсмены"

expected_tail=$'Zubrik, 73\r\nDoom , 107\r\nKiller , 146\r\nComet , 210\r\n'
actual=$(cat best.pib; echo .)
actual=${actual%.}
case "$actual" in
  "$name, "[0-9]$'\r\n'"$expected_tail") ;;
  *) fail "best.pib holds: $(printf '%q' "$actual")" ;;
esac

# The first row of the records window must show the name: its pixels on the screen are
# those of the same label drawn from the same file off the screen.
geometry=$(QT_QPA_PLATFORM=offscreen "$render" label nik1 "$dir/nik1.png" 2>/dev/null) || fail "could not draw the expected name"
until_shows "$records" "$geometry+16+16" nik1 shown \
  || fail "the records window's first row differs from the name by $(compare -metric AE "$dir/shown.png" "$dir/nik1.png" null: 2>&1) pixels"

# Closing the records window gives the keyboard back to the main window: with the
# pointer far from it, F2 deals and the arrows play without the window being clicked.
xdotool mousemove 0 0
xdotool windowactivate --sync "$records" 2>/dev/null || xdotool windowfocus --sync "$records"
xdotool key Escape
gone "Рекордсмены" || fail "the records window did not close"
until_board home || fail "the solved board was not drawn again after the records window"
key_and_wait F2 home dealt || fail "F2 after the records window did not deal"
# Up moves no tile when the deal left the blank in the bottom row; then Down does. Whether
# Up moved one is seen once the game has taken the key and the board on the screen stands
# still, the same in two shots in a row.
xdotool key Up
until_idle "$pid" || fail "the game ended after the deal"
board_shot up
stands_still() { board_shot up2 && ! differs up up2 && return; mv "$dir/up2.png" "$dir/up.png" 2>/dev/null; false; }
wait_until "$pid" stands_still || fail "the game ended after Up"
if ! differs dealt up; then
  key_and_wait Down dealt down2 || fail "no arrow moved a tile after the deal"
fi

kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
echo "PASS: played a game in a real window with arrows and a click; best.pib holds the new record; F2 and arrows after the records window"
exit 0
