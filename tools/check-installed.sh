#!/usr/bin/env bash
# Run inside a root where the game's package was installed: checks that the fonts the
# windows are laid out for came with it, starts the installed game under Xvfb, checks
# that its main window shows, opens the About, palette, rules and records windows in turn
# and checks that each shows, plays a game to its end from the developer menu (with the
# developer code given) and checks that the new-record window shows, and leaves a picture
# of each window (X window dumps: main, about, palette, rules, records, newrecord) in the
# given folder. Each picture is taken once the window looks the same twice in a row.
# Usage: check-installed.sh out-folder developer-code [game, /usr/games/sdvigayka unless given]
set -uo pipefail
out=$(realpath "$1")
code=$2
game=$(realpath "${3:-/usr/games/sdvigayka}")
# -noreset: the X server would reset each time its last client leaves, turning away a
# client that comes meanwhile: the game, while the first looks for its window come and go.
if [ -z "${SDVIG_IN_XVFB:-}" ]; then
  SDVIG_IN_XVFB=1 exec xvfb-run -a -s '-screen 0 1024x768x24 -noreset' "$0" "$@"
fi
fail() { echo "FAIL: $*"; echo "--- the game said:"; cat "$work/game.log"; exit 1; }
window() { # title [not this id]
  local id
  for _ in $(seq 400); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "${2:-none}" | tail -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  return 1
}
gone() { # id
  for _ in $(seq 400); do
    xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.05
  done
  return 1
}
# Waits until the game shows as many windows as given (an open menu is one more).
shown() { # count
  for _ in $(seq 400); do
    [ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -eq "$1" ] && return 0
    sleep 0.05
  done
  return 1
}
# A picture of the window, once two dumps in a row are the same.
picture() { # id name
  local last=$work/last.xwd now=$work/now.xwd
  xwd -silent -id "$1" >"$last" || return 1
  for _ in $(seq 100); do
    sleep 0.05
    xwd -silent -id "$1" >"$now" 2>/dev/null || return 1
    cmp -s "$last" "$now" && { mv "$now" "$out/$2.xwd"; return 0; }
    mv "$now" "$last"
  done
  return 1
}
focus() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"; }
# The faces the windows are laid out for come with the package's dependencies.
for face in "Liberation Sans Narrow" "Liberation Sans" "Comic Neue"; do
  fc-list : family | grep -qx "$face\(,.*\)\?" || { echo "FAIL: the package brought no $face"; exit 1; }
done
work=$(mktemp -d)
pid=
# The game writes its files as it ends: the folder goes once it has ended.
trap '[ -n "$pid" ] && { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; }; rm -rf "$work"' EXIT
cd "$work" || exit 1
"$game" >"$work/game.log" 2>&1 &
pid=$!
main=$(window "Сдвигайка") || fail "the installed game showed no main window"
picture "$main" main || fail "no picture of the main window"

# The dialogs, each closed with Esc. The records window first says that best.pib was
# missing, and then shows the table the game starts with.
for dialog in "F6 about О программе" "F4 palette Палитра" "F1 rules Сдвигайка" "F3 records Рекордсмены"; do
  read -r key shot title <<<"$dialog"
  focus "$main"
  xdotool key "$key"
  if [ "$key" = F3 ]; then
    info=$(window "Информация") || fail "F3 without best.pib said nothing"
    focus "$info"; xdotool key Return
    gone "$info" || fail "the message did not close"
  fi
  id=$(window "$title" "$main") || fail "the $title window did not open on $key"
  picture "$id" "$shot" || fail "no picture of the $title window"
  focus "$id"; xdotool key Escape
  gone "$id" || fail "the $title window did not close on Esc"
done

# A game to its end: the code, then "Начать игру" from the developer menu (the last on the
# bar: the first menu, then left to it) starts the clock on the ordered board. Once the menu
# has closed, Down slides tile 12 down and Up takes it home again: the game is won. Where
# best.pib is still missing the game says so first.
focus "$main"
xdotool type --delay 30 "$code"
# F10 opens "Файл" as Alt and its letter Ф do; but xdotool can give a letter the keyboard
# lacks only for a moment, which a slow game can miss.
xdotool key F10
shown 2 || fail "F10 opened no menu"
xdotool key Left
shown 2 || fail "the menus went away"
xdotool key Down Return
shown 1 || fail "the developer menu did not close"
xdotool key Down Up
entry=
for _ in $(seq 400); do
  info=$(xdotool search --onlyvisible --name "^Информация\$" 2>/dev/null | tail -n 1)
  if [ -n "$info" ]; then
    focus "$info"; xdotool key Return
    gone "$info" || fail "the message did not close"
  fi
  entry=$(xdotool search --onlyvisible --name "^Сдвигайка\$" 2>/dev/null | grep -vx "$main" | tail -n 1)
  [ -n "$entry" ] && break
  sleep 0.05
done
[ -n "$entry" ] || fail "the game won showed no new-record window"
picture "$entry" newrecord || fail "no picture of the new-record window"
kill -0 "$pid" || fail "the game ended"
echo "the installed game shows its main window, its dialogs and the new-record window"
