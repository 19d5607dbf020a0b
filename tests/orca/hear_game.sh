#!/usr/bin/env bash
# A player who cannot see the screen plays a whole game with the real Orca, from keys
# alone, and the test hears what Orca says through its debug log: the start, the
# developer start on the ordered board, moves (and the braille display's line for each:
# the tile and its place), the rows and the time on keys that move nothing, flat review
# after a move, the end of the game with its time, a new record typed and stored, the
# records table, F2 and a move on the dealt board, and a colour picked in the palette and
# stored in set.pib, the menu with its keys and the rules line by line. The game runs
# under a real window manager (mutter), in its own X server, session bus and
# accessibility bus; speech goes through a speech server of the test's own into a null
# sound device.
# Usage: hear_game.sh path/to/sdvigayka developer-code
set -uo pipefail
bin=$(realpath "$1")
code=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/orca_env.sh"
orca_own_desktop "$@"

dir=$(mktemp -d)
cleanup() { orca_env_stop; [ -n "${SDVIG_KEEP:-}" ] || rm -rf "$dir"; }
trap cleanup EXIT
game_beside_orca "$bin"

# Whether, in what was said since the step began (utterances joined, however Orca split
# them), the first match of $1 comes before the first match of $2.
before() {
  said_since | "$py" -c '
import re, sys
text = " ".join(sys.stdin.read().split())
a, b = re.search(sys.argv[1], text), re.search(sys.argv[2], text)
sys.exit(0 if a and b and a.start() < b.start() else 1)' "$1" "$2"
}

# The board as the player heard it last: "Ряд 1: 5, 1, пусто, 3. Ряд 2: ..." becomes
# sixteen words, "пусто" for the blank.
board_from() { sed 's/Ряд [1-4]: //g; s/[.,]//g' <<<"$1" | tr -s ' ' '\n' | grep -v '^$' | grep -vE '^(Новая|игра|Игра|началась)$'; }

step "the window opens"
expect 'Сдвигайка' >/dev/null || fail "Orca did not read the main window"
expect 'Игровое поле' >/dev/null || fail "the board did not take the keyboard"
expect 'Стрелка сдвигает в пустую клетку' >/dev/null || fail "the board does not say how it is played"
# Once: Orca 48 said a panel's help twice in one breath.
[ "$(said_since | grep -o 'Стрелка сдвигает' | wc -l)" = 1 ] || fail "the board's help was said more than once"
note

step "the developer code, then \"Начать игру\" from the developer menu"
developer_start "$game" "$code" || fail "the developer menu did not start the game"
start=$(expect 'Игра началась\. ') || fail "the start on the ordered board was not told"
grep -q 'Игра началась\. Ряд 1: 1, 2, 3, 4\. Ряд 2: 5, 6, 7, 8\. Ряд 3: 9, 10, 11, 12\. Ряд 4: 13, 14, 15, пусто\.' <<<"$start" \
  || fail "the start read the board as: $start"
note

step "Down slides tile 12 into the blank"
keys Down
expect '^12([ ,.]|$)' >/dev/null || fail "the move of tile 12 was not told"
expect 'ряд 4, столбец 4' >/dev/null || fail "the new place of tile 12 was not told"
expect_shown_at 12 'ряд 4, столбец 4' >/dev/null || fail "the braille display did not show tile 12 and its place"
note

step "flat review from the cell of the move: its line, then the line above"
keys KP_Up
expect '13 14 15 12' >/dev/null || fail "flat review does not read the board as it is now"
keys KP_Home
expect '9 10 11 пусто' >/dev/null || fail "flat review does not read the line above as it is now"
note

step "4 and 3 read rows 4 and 3; nothing moves"
keys 4
expect 'Ряд 4: 13, 14, 15, 12\.' >/dev/null || fail "key 4 did not read row 4 as it is now"
keys 3
expect 'Ряд 3: 9, 10, 11, пусто\.' >/dev/null || fail "key 3 did not read row 3 as it is now"
note

step "0 asks for the time"
keys 0
expect 'Время игры: [0-9]+ секунд' >/dev/null || fail "key 0 did not tell the time"
note

step "Up slides tile 12 home: the board is solved"
keys Up
solved=$(expect 'Поле собрано! Время: [0-9]+ секунд') || fail "the end of the game was not told"
seconds=$(grep -oE 'Время: [0-9]+' <<<"$solved" | grep -oE '[0-9]+')
info=$(expect 'Информация') || fail "the lost-file message was not read"
# The end comes before the window that follows it.
before 'Поле собрано!' 'Информация' || fail "the end was told after the message that follows it"
expect 'был утерен' >/dev/null || fail "the lost-file message was not read whole"
# The message's text opens with its title: "Информация" is heard once.
[ "$(said_since | grep -o 'Информация' | wc -l)" = 1 ] || fail "\"Информация\" was said more than once"
note

step "Enter closes the message; the new-record window asks for a name"
keys Return
# The name box leads Orca to the name it holds and how to confirm, however Orca came to it.
expect 'Никто\. Введите ваше имя: Tab — к кнопке ОК, пробел на ней записывает рекорд\.' >/dev/null \
  || fail "the name box did not say the name and how to confirm"
note

step "a name typed, Tab to ОК, Space"
xdotool type --delay 80 Tester
keys Tab
expect "$ok_button" >/dev/null || fail "Tab did not reach ОК"
keys space
expect 'Закрыть' >/dev/null || fail "the records window was not read"
table=$(expect '1\. Tester, ') || fail "the records table was not read"
table=$(grep -oE '1\. Tester, .*Comet, 210 секунд\.' <<<"$table")
word=$(grep -oE 'Tester, [0-9]+ [^.]*' <<<"$table")
[ "$table" = "1. $word. 2. Zubrik, 73 секунды. 3. Doom, 107 секунд. 4. Killer, 146 секунд. 5. Comet, 210 секунд." ] \
  || fail "the records window read: $table"
note
expected=$(printf 'Tester, %s\r\nZubrik, 73\r\nDoom , 107\r\nKiller , 146\r\nComet , 210\r\n.' "$seconds")
[ "$(cat best.pib; echo .)" = "$expected" ] || fail "best.pib holds: $(od -c best.pib | head -5)"

step "Escape closes the records window; F2 deals"
keys Escape
expect 'Стрелка сдвигает в пустую клетку' >/dev/null || fail "the board did not get the keyboard back"
keys F2
dealt=$(expect 'Новая игра\. Ряд 1: ') || fail "F2 was not told"
dealt=$(grep -oE 'Новая игра\. Ряд 1: .*Ряд 4: [^.]*\.' <<<"$dealt")
mapfile -t cells < <(board_from "$dealt")
[ "${#cells[@]}" = 16 ] || fail "the new game read no whole board: $dealt"
note

step "Space reads the whole board as dealt"
keys space
again=$(expect 'Ряд 1: ') || fail "Space did not read the board"
again=$(grep -oE 'Ряд 1: .*Ряд 4: [^.]*\.' <<<"$again")
[ "Новая игра. $again" = "$dealt" ] || fail "Space read \"$again\" after the deal \"$dealt\""
note

step "an arrow slides the tile beside the blank"
for i in "${!cells[@]}"; do [ "${cells[$i]}" = пусто ] && blank=$i; done
if [ "$blank" -lt 12 ]; then arrow=Up; from=$((blank + 4)); else arrow=Down; from=$((blank - 4)); fi
keys "$arrow"
expect "^${cells[$from]}([ ,.]|\$)" >/dev/null || fail "$arrow did not tell tile ${cells[$from]}"
expect "ряд $((blank / 4 + 1)), столбец $((blank % 4 + 1))" >/dev/null \
  || fail "$arrow did not tell where tile ${cells[$from]} stands now"
expect_shown_at "${cells[$from]}" "ряд $((blank / 4 + 1)), столбец $((blank % 4 + 1))" >/dev/null \
  || fail "the braille display did not show tile ${cells[$from]} and where it stands now"
note

step "F4 opens the palette; the arrows walk the swatches, Space picks, Tab, Space on OK"
keys F4
expect 'Палитра' >/dev/null || fail "the palette window was not read"
# No set.pib yet: the colour chosen is the default green, and the strip says it first.
expect 'Образец: зелёный: 0, 255, 0\. Стрелки влево и вправо идут по цветам' >/dev/null \
  || fail "the strip did not say the colour chosen and how it is played"
keys Right Right
expect 'красный: 255, 20, 0\.' >/dev/null || fail "the swatches were not read by their colours"
# Across to the other row and back is back on the same swatch.
keys Down
expect '^серый ' >/dev/null || fail "Down did not read the grey below"
step "Up from the grey comes back to the swatch Down left"
keys Up
expect 'красный: 255, 20, 0\.' >/dev/null || fail "Up did not come back to the swatch Down left"
keys space
expect 'Образец: красный: 255, 20, 0\.' >/dev/null || fail "the pick was not told"
keys Tab
expect '(^|[ ,.])OK([ ,.]|$)' >/dev/null || fail "Tab did not reach OK"
keys space
expect 'Стрелка сдвигает в пустую клетку' >/dev/null || fail "the palette did not close on OK"
note
[ "$(cat set.pib; echo .)" = $' 255  20  0 \r\n.' ] || fail "set.pib holds: $(od -c set.pib | head -3)"

step "Right and Left in an open menu say the next menu's first item with its key, and the menu"
# Going to the next menu the toolkit once gave the focus back to the board for a moment,
# and Orca said the board and took the menus for closed.
# Each key must have Orca say the item, with its key, and the menu; never the board.
# Orca 48 says the item, its key and the menu each on its own, Orca 43 the first two at once.
expect_joined() { # extended regular expression over what was said since the step began
  joined() { said_since | tr '\n' ' ' | grep -Eq -- "$1"; }
  hear_until joined "$1"
}
menu_heard() { # keys, the item, its key, the menu
  note
  step "$1: $4"
  keys $1
  expect_joined "(^| )$2[ .]*$3[ .]+$4([ .]|\$)" || fail "$1 did not say $2 $3 and the menu $4"
  ! said_since | grep -q 'Игровое поле' || fail "the board was said while a menu was open"
}
menus_closed() {
  keys Escape Escape
  expect 'Стрелка сдвигает в пустую клетку' >/dev/null || fail "the board did not get the keyboard back"
  note
}
keys F10
expect '^Файл' >/dev/null || fail "F10 opened no menu"
menu_heard Right 'Палитра\.\.\.' F4 Опции
menu_heard Left 'Новая игра' F2 Файл
menus_closed

step "Alt and a menu's letter open it; Right goes on to the next"
# The Russian keyboard, as a Russian player has it, for this step: a letter the keyboard
# lacks xdotool binds to a key only for the moment of the press, which a slow game can miss.
layout=$(setxkbmap -query | awk '$1 == "layout:" { print $2 }')
setxkbmap -layout ru
menu_heard alt+Cyrillic_o 'Палитра\.\.\.' F4 Опции
menu_heard Right 'Правила игры' F1 Помощь
menus_closed
setxkbmap -layout "${layout:-us}"

step "the menu is read with its keys; F1 opens the rules, read line by line with the arrows"
# F10 opens the first menu as a click does (not Alt+Ф, for the reason developer_start
# gives); Down then stands on its first item.
keys F10 Down
expect 'Новая игра' >/dev/null || fail "the menu was not read"
expect '(^|[ ,.])F2([ ,.]|$)' >/dev/null || fail "the menu item was not read with its key"
keys Escape Escape
keys F1
# Down waits until Orca stands in the rules' text: the window alone is said first, and a
# Down pressed then goes where Orca does not follow it. Orca 48 on a busy machine now and
# then says the window and passes over the text's name and first line in speech, its
# braille display showing that line all the same, or takes F1 late and the text without
# a word (taken_unsaid: Down then waits until Orca is through with the text's own focus,
# which would take the caret Down moved for one it has read); the lines after it are read
# all the same.
in_rules() {
  said_since | grep -q 'Правила игры' || shown | tail -n +"$((seen + 1))" | grep -q 'Цель игры' \
    || taken_unsaid "text: 'Правила игры'"
}
hear_until in_rules || fail "the rules window was not read"
said_since | grep -q 'Правила игры' || echo "NOTE: Orca passed over the rules' first line as the window opened"
keys Down
expect '^(blank|пуст[а-я]*)\.?$' >/dev/null || fail "Down did not read the rules' second line"
keys Down
expect 'На поле размером 4x4' >/dev/null || fail "Down did not read the rules' third line"
keys Escape
expect 'Стрелка сдвигает в пустую клетку' >/dev/null || fail "the rules did not close"
note

step "F6 opens the About window: its title once, then the game's name with the version where the keyboard starts"
keys F6
in_about() { said_since | grep -q 'Сдвигайка Version' || taken_unsaid "label: 'Version 1.05'"; }
hear_until in_about || fail "the About window's first text was not read"
said_since | grep -q 'Сдвигайка Version' \
  || echo "NOTE: Orca took F6 late and the version without a word: $(said_since | grep -m1 'О программе')"
# Once each: Orca said the version with the name among the window's texts, and again as the keyboard's place.
said_once=('О программе')
said_since | grep -q 'Сдвигайка Version' && said_once+=('Сдвигайка Version')
for once in "${said_once[@]}"; do
  [ "$(said_since | grep -o "$once" | wc -l)" = 1 ] || fail "\"$once\" was said $(said_since | grep -o "$once" | wc -l) times"
done
keys Escape
expect 'Стрелка сдвигает в пустую клетку' >/dev/null || fail "the About window did not close"
note

step "nothing of the game was asked after once it had gone"
gone=$(nothing_asked_after_it_went) || fail "$gone"

echo "--- what the player heard:"
cat "$dir/transcript"
mutter_lasted
echo "PASS: a whole game played by ear with Orca: moves, rows, flat review, time, the end, a record, the table, F2, the palette, the menu's keys, the rules"
exit 0
