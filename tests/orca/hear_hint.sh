#!/usr/bin/env bash
# The hint heard with the real Orca: on the ordered board the developer starts, two arrows
# take it two moves from home; H makes a move and Orca says the tile, its place and the
# one move left; H again brings the board home, and the end says the hint was used and
# enters no record (the records window follows, best.pib stays as it was). The game runs
# under a real window manager (mutter), as in hear_game.sh.
# Usage: hear_hint.sh path/to/sdvigayka developer-code
set -uo pipefail
bin=$(realpath "$1")
code=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/orca_env.sh"
orca_own_desktop "$@"

dir=$(mktemp -d)
cleanup() { orca_env_stop; [ -n "${SDVIG_KEEP:-}" ] || rm -rf "$dir"; }
trap cleanup EXIT
cd "$dir" || exit 1
# A table whose fifth time any quick game beats: without the hint this would be a record.
records='Zubrik, 73\r\nDoom , 107\r\nKiller , 146\r\nComet , 210\r\nOwl, 251\r\n'
printf "$records" >best.pib
game_beside_orca "$bin"

step "the window opens"
expect 'H — ход подсказки' >/dev/null || fail "the board's help does not name the hint's key"
note

step "the developer start, then Down and Right: two moves from home"
developer_start "$game" "$code" || fail "the developer menu did not start the game"
expect 'Игра началась\. ' >/dev/null || fail "the start was not told"
keys Down
expect 'ряд 4, столбец 4' >/dev/null || fail "the move of tile 12 was not told"
keys Right
expect 'ряд 3, столбец 4' >/dev/null || fail "the move of tile 11 was not told"
note

step "H: tile 11 goes back, one move left"
keys h
expect '^11: ряд 3, столбец 3\. Остался 1 ход\.' >/dev/null || fail "the hint's move was not told"
expect_shown_at 11 'ряд 3, столбец 3' >/dev/null || fail "the braille display did not show the hint's tile and its place"
note

step "H again: the board is home, with the hint, and the records window follows"
keys h
expect 'Поле собрано с подсказкой! Время: [0-9]+ секунд[аы]?\. Рекорд с подсказкой не засчитывается\.' >/dev/null \
  || fail "the end did not say the hint was used"
expect 'Закрыть' >/dev/null || fail "the records window did not follow"
note
[ "$(cat best.pib; echo .)" = "$(printf "$records"; echo .)" ] || fail "best.pib changed: $(od -c best.pib | head -5)"

step "nothing of the game was asked after once it had gone"
gone=$(nothing_asked_after_it_went) || fail "$gone"

echo "--- transcript"
cat "$dir/transcript"
mutter_lasted
echo "PASS"
