#!/usr/bin/env bash
# The end of a game heard with the real Orca, in Russian, whichever window follows it:
# the lost-file message (no best.pib, as in a new folder), the new-record window, the
# records window, or none (the time equals the fifth record's). One table: each row is
# played a few times at a practised pace, four keys a second, and each try must hear
# "Поле собрано! Время: N ..." before that window's first words, and the clock must
# then say the same N. The game runs under a real window manager (mutter), in its own
# X server, session bus and accessibility bus, beside an Orca of its own.
# With "busy", every core is kept busy by two other programs meanwhile.
# Usage: hear_end.sh path/to/sdvigayka developer-code [busy]
set -uo pipefail
bin=$(realpath "$1")
code=$2
busy=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/orca_env.sh"
orca_own_desktop "$@"

dir=$(mktemp -d)
hogs=()
cleanup() {
  [ ${#hogs[@]} -gt 0 ] && kill "${hogs[@]}" 2>/dev/null
  orca_env_stop
  [ -n "${SDVIG_KEEP:-}" ] || rm -rf "$dir"
}
trap cleanup EXIT
current="the start"
trap 'fail "stopped from outside during: $current"' TERM INT
[ "$busy" = busy ] && keep_cores_busy
game_beside_orca "$bin"

# Each expectation looks among what was said after $heard utterances; the transcript
# takes everything, step by step.
heard=0
noted=0
note() {
  local n
  n=$(spoken_count)
  spoken | sed -n "$((noted + 1)),${n}p" >>"$dir/transcript"
  noted=$n
}
step() { note; heard=$noted; current="$*"; echo "# $*" | tee -a "$dir/transcript"; }
said_since() { spoken | tail -n +"$((heard + 1))"; }
expect() { # extended regular expression an utterance must match; prints that utterance
  local line
  heard_one() { line=$(said_since | grep -E -m1 -- "$1"); }
  hear_until heard_one "$1" && { echo "$line"; return 0; }
  kill -0 "$game" 2>/dev/null || fail "the game has gone"
  return 1
}
fast() { xdotool key --delay 250 "$@"; } # four keys a second
# Whether, in what was said since the step began (utterances joined, however Orca split
# them), the first match of $1 comes before the first match of $2.
before() {
  said_since | "$py" -c '
import re, sys
text = " ".join(sys.stdin.read().split())
a, b = re.search(sys.argv[1], text), re.search(sys.argv[2], text)
sys.exit(0 if a and b and a.start() < b.start() else 1)' "$1" "$2"
}

step "the window opens"
expect 'Стрелка сдвигает в пустую клетку' >/dev/null || fail "the board did not take the keyboard"
note
xdotool type --delay 80 "$code"

solved_re='Поле собрано! Время: [0-9]+ секунд'
# The first words of each window that can follow a solve.
declare -A first_words=(
  [message]='Информация'
  [record]='Мои поздравления|Введите ваше имя|Никто'
  [records]='Рекордсмены|Закрыть|[1-5]\. [A-E], '
)
declare -A tries=() passes=()
row_names=(message record records none)

# One try: best.pib as the row wants it, the developer start on the ordered board (pressed
# through the accessibility bus, as a reader's own command would: the keys of a menu can
# land elsewhere when the machine is loaded), at once the moves that end the game at four
# keys a second, and what follows heard to its end.
# Sets outcome to the window that followed; fails the test when the end was not told first.
play() {
  local table=$1 moves=$2 said t window
  case $table in
    missing) rm -f best.pib ;;
    251) printf 'A, 10\r\nB, 20\r\nC, 30\r\nD, 40\r\nE, 251\r\n' >best.pib ;;
    0) printf 'A, 0\r\nB, 0\r\nC, 0\r\nD, 0\r\nE, 0\r\n' >best.pib ;;
  esac
  step "best.pib: $table; the developer start, then $moves"
  "$py" "$here/press.py" "$game" "Начать игру" || fail "the developer start could not be pressed"
  # shellcheck disable=SC2086
  fast $moves
  said=$(expect "$solved_re") || fail "the end of the game was not told (best.pib: $table, moves: $moves)"
  t=$(grep -oE 'Время: [0-9]+' <<<"$said" | grep -oE '[0-9]+')
  if [ "$table" = missing ]; then window=message
  elif [ "$t" -lt "$table" ]; then window=record
  elif [ "$t" -gt "$table" ]; then window=records
  else window=none
  fi
  if [ "$window" != none ]; then
    expect "${first_words[$window]}" >/dev/null || fail "the $window window was not read after the end"
    before "$solved_re" "${first_words[$window]}" \
      || fail "the end of the game was told after the $window window's first words"
  fi
  # What follows, to its end, back on the board.
  case $window in
    message)
      fast Return
      expect 'Никто' >/dev/null || fail "the new-record window did not follow the lost-file message"
      ;&
    record)
      expect 'Никто' >/dev/null || fail "the name box was not read"
      # The help says how the record is confirmed; it comes with the name the box holds.
      expect 'Tab — к кнопке ОК' >/dev/null || fail "the name box's help was not read"
      heard=$(spoken_count)
      fast Tab
      expect "$ok_button" >/dev/null || fail "Tab did not reach ОК"
      heard=$(spoken_count)
      fast space
      expect 'Закрыть' >/dev/null || fail "the records window did not follow the new record"
      ;&
    records)
      heard=$(spoken_count)
      fast Escape
      expect 'Стрелка сдвигает в пустую клетку' >/dev/null || fail "the board did not get the keyboard back"
      ;;
  esac
  note
  # The board has the keyboard, and the clock stopped at the time told.
  heard=$(spoken_count)
  fast 0
  expect "Часы стоят: $t секунд" >/dev/null || fail "the clock does not say the $t seconds told at the end"
  note
  outcome=$window
}

# The rows: the window that is to follow, best.pib for it, the moves that end the game
# (the blank starts in the corner: Down and Up take 12 there and back; Right and Left
# take 11), and how often. A time of 0 seconds wants the end within the first second; a
# try that takes longer opens the records window in place of none, and is counted there
# and played again.
table=(
  "message missing Down_Right_Left_Up 3"
  "record 251 Down_Up 3"
  "records 0 Down_Right_Left_Right_Left_Up 3"
  "none 0 Down_Up 3"
)
for row in "${table[@]}"; do
  read -r want best moves count <<<"$row"
  done_tries=0
  for _ in $(seq $((count * 3))); do
    [ "${passes[$want]:-0}" -ge "$count" ] && break
    play "$best" "${moves//_/ }"
    got=$outcome
    tries[$got]=$((${tries[$got]:-0} + 1))
    passes[$got]=$((${passes[$got]:-0} + 1))
    done_tries=$((done_tries + 1))
  done
  [ "${passes[$want]:-0}" -ge "$count" ] || fail "the $want row came out so only ${passes[$want]:-0} times in $done_tries tries"
done

current="the check that nothing of the game was asked after once it had gone"
gone=$(nothing_asked_after_it_went) || fail "$gone"

echo "--- what the player heard:"
cat "$dir/transcript"
echo "--- the end told first, by the window that followed:"
for w in "${row_names[@]}"; do
  echo "$w: ${passes[$w]:-0} of ${tries[$w]:-0}"
done
mutter_lasted
echo "PASS: the end of every game was told with its time before the window that followed it"
exit 0
