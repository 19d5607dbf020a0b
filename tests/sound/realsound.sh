#!/usr/bin/env bash
# The move click on a real sound server: starts PulseAudio, or PipeWire with WirePlumber
# and pipewire-pulse as Debian's desktops run them, with a null sink, records the sink's
# monitor, and counts the clicks heard from the game against paplay of the same WAVE file
# on the same server. Checks that the first move of a game is heard, whether the game is
# started as by F2 or from the developer menu, also when the move follows the start at
# once; that a click still sounding is neither cut off nor joined by a second one, and
# that two moves in quick succession are two whole clicks; that a move after the stream
# has idled and corked is heard; that after the server restarts in the middle of a game
# the moves are heard again in the same game; and that without a server the moves go on
# silently and the game starts no server of its own.
# With "busy", only this instead: every move is heard while every core is kept busy by two
# other programs, as paplay's sounds are (ctest runs that case alone).
# Usage: realsound.sh pulseaudio|pipewire path/to/clickdriver path/to/countclicks path/to/5.wav [busy]
set -uo pipefail
server=$1
driver=$(realpath "$2")
count=$(realpath "$3")
wav=$(realpath "$4")
busy=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/servers.sh"
. "$here/../support/desktop.sh"
sound_rate=44100
moves=6

skip() { echo "SKIP: $*"; exit 77; }
work=$(mktemp -d)
recorder=
hogs=()
finish() {
  [ ${#hogs[@]} -gt 0 ] && kill "${hogs[@]}" 2>/dev/null
  [ -n "$recorder" ] && kill "$recorder" 2>/dev/null && wait "$recorder" 2>/dev/null
  sound_stop
  rm -rf "$work"
}
trap finish EXIT
fail() { echo "FAIL ($server): $*"; [ -s "$work/server.log" ] && tail -20 "$work/server.log"; exit 1; }

sound_setup "$work" || skip "$sound_why"
# As root the game runs as nobody, who may not enter the checkout's folders (one in
# /root, say): what nobody runs is copied into the test's own folder, the sound module
# where the program looks for it from its own place, and the sound file beside it.
app=$work/app
module=$(ls "$(dirname "$driver")"/../lib/*/sdvigayka/libsdvigayka-click.so 2>/dev/null | head -1)
[ -n "$module" ] || fail "no sound module beside $driver"
moduleDir=$(realpath --relative-to="$(dirname "$driver")/.." "$(dirname "$module")")
mkdir -p "$app/tests" "$app/$moduleDir"
cp "$driver" "$app/tests/" && cp "$module" "$app/$moduleDir/" && cp "$wav" "$app/" || fail "could not copy the game for the test"
[ ${#as[@]} -gt 0 ] && chown -R nobody "$app"
driver=$app/tests/$(basename "$driver")
wav=$app/$(basename "$wav")
"${as[@]}" test -x "$driver" || fail "nobody cannot run $driver"
export QT_QPA_PLATFORM=offscreen
sound_start "$server"
case $? in
0) ;;
77) skip "$sound_why" ;;
*) fail "$sound_why" ;;
esac
echo "$server: $("${as[@]}" pactl info | grep 'Server Name')"

record() {
  "${as[@]}" parec -d probe.monitor --format=s16le --rate=$sound_rate --channels=1 --latency-msec=20 \
    >"$work/$1.raw" 2>/dev/null &
  recorder=$!
  sleep 0.5
}
# Prints the number of clicks heard, then the length of each in samples.
heard() {
  sleep 0.5
  kill -INT "$recorder"
  wait "$recorder" 2>/dev/null
  recorder=
  "$count" "$work/$1.raw" $sound_rate
}
play() { "${as[@]}" "$driver" "$@" >>"$work/driver.log" || fail "the game failed: clickdriver $*"; }
shortest() { local m=1000000 l; for l in "$@"; do [ "$l" -lt "$m" ] && m=$l; done; echo "$m"; }
longest() { local m=0 l; for l in "$@"; do [ "$l" -gt "$m" ] && m=$l; done; echo "$m"; }
# Every click as long as paplay's: none cut short, none with a second one on top.
whole() { # what lengths...
  local what=$1
  shift
  [ "$(shortest "$@")" -ge $(($(shortest $controlLengths) * 8 / 10)) ] \
    || fail "$what: a click was cut short: $* against paplay's $controlLengths"
  [ "$(longest "$@")" -le $(($(longest $controlLengths) * 3 / 2)) ] \
    || fail "$what: a second click was heard on top of the first: $* against paplay's $controlLengths"
}

# The control: the same file played by the server's own client.
control() {
  record control
  local players=() p
  for _ in $(seq $moves); do
    "${as[@]}" paplay "$wav" &
    players+=($!)
    sleep 0.4
  done
  for p in "${players[@]}"; do wait "$p"; done
  read -r control controlLengths <<<"$(heard control)"
  echo "paplay: $control of $moves heard"
}

if [ "$busy" = busy ]; then
  # A player's machine busy with something else: the servers run without realtime
  # priority here, as they often do, and a stream of too short a latency loses clicks
  # there while paplay's sounds still come through. So loaded, the recording itself now
  # and then loses a burst of sound from every client: a round in which paplay lost any,
  # before or after the game, says nothing of the game and is played again.
  keep_cores_busy
  moves=10
  for round in 1 2 3; do
    control
    before=$control
    record busy
    play new 300 $moves 300
    read -r game _ <<<"$(heard busy)"
    echo "game, F2 and $moves moves 0.3 s apart: $game of $moves heard"
    firsts=0
    for _ in 1 2 3 4; do
      record first
      play new 300 1 400
      read -r first _ <<<"$(heard first)"
      firsts=$((firsts + first))
    done
    echo "first move of a game, 4 fresh programs: $firsts heard"
    control
    if [ "$before" -eq $moves ] && [ "$control" -eq $moves ]; then
      [ "$game" -eq $moves ] || fail "on a busy machine the game's clicks: $game of $moves heard, paplay's all"
      [ "$firsts" -eq 4 ] || fail "on a busy machine the first move of a fresh program: $firsts of 4 heard"
      echo "PASS"
      exit 0
    fi
    echo "round $round: the recording lost paplay's sounds too, so it says nothing of the game"
  done
  fail "the recording itself loses sounds on this busy machine, in 3 rounds of 3"
fi

control
[ "$control" -ge $((moves - 1)) ] || fail "the recording itself loses sounds: paplay $control of $moves"

record game
play new 300 $moves 400 &
player=$!
# While it plays, the desktop's mixer shows the game's stream under the game's name.
sleep 1.2
streams=$("${as[@]}" pactl list sink-inputs 2>/dev/null)
wait "$player" || fail "the game failed: clickdriver new 300 $moves 400"
read -r game gameLengths <<<"$(heard game)"
grep -q 'application.name = "Сдвигайка"' <<<"$streams" || fail "no stream named Сдвигайка while the game played: $streams"
grep -q 'media.role = "game"' <<<"$streams" || fail "the game's stream has not the role game: $streams"
echo "game, F2 and $moves moves 0.4 s apart: $game of $moves heard"
[ "$game" -ge "$control" ] || fail "the game's clicks: $game of $moves heard, paplay's $control"
whole "$moves moves" $gameLengths

# Each a fresh program: the first move of its first game.
for start in "new 300" "dev 300" "new 0"; do
  record first
  play $start 1 400
  read -r first _ <<<"$(heard first)"
  echo "first move of a game ($start ms after the start): $first heard"
  [ "$first" -eq 1 ] || fail "the first move of a game ($start) was heard $first times"
done

# Two moves at once: the second comes while the first click sounds. One click each, whole.
record twice
play dev 300 4 400 twice
read -r twice twiceLengths <<<"$(heard twice)"
echo "4 double moves: $twice clicks heard, lengths $twiceLengths (paplay's: $controlLengths)"
[ "$twice" -eq 4 ] || fail "a move while a click sounds: $twice clicks for 4 double moves"
whole "double moves" $twiceLengths

# Two moves in quick succession, as fast as a player clicks twice: the first click is over
# when the second move comes, so both are heard, each whole.
record pairs
play dev 300 4 600 then=150
read -r pairs pairsLengths <<<"$(heard pairs)"
echo "4 pairs of moves 150 ms apart: $pairs clicks heard, lengths $pairsLengths"
[ "$pairs" -eq 8 ] || fail "moves in quick succession: $pairs clicks for 4 pairs"
whole "moves in quick succession" $pairsLengths

# A move after the game has idled: the stream has been corked in between (and PipeWire's
# session manager suspends a sink after 5 s without sound). The stream is seen corked.
record idle
play new 300 3 6500 &
player=$!
sleep 4
idleStreams=$("${as[@]}" pactl list sink-inputs 2>/dev/null)
wait "$player" || fail "the game failed: clickdriver new 300 3 6500"
read -r idle idleLengths <<<"$(heard idle)"
echo "3 moves 6.5 s apart: $idle heard"
awk -v RS= '/application.name = "Сдвигайка"/' <<<"$idleStreams" | grep -q 'Corked: yes' \
  || fail "the game's stream was not corked while idle: $idleStreams"
[ "$idle" -eq 3 ] || fail "moves after idle time: $idle of 3 heard"
whole "moves after idle time" $idleLengths

# The server restarted in the middle of a game (a user's PipeWire restarted, a device
# that took the server down): the moves made after it are heard, in the same game. The
# recording starts once the server is back.
mkfifo "$work/go"
[ ${#as[@]} -gt 0 ] && chown nobody "$work/go"
"${as[@]}" "$driver" new 300 6 400 pause=3 <"$work/go" >"$work/restart.log" 2>&1 &
player=$!
exec 7>"$work/go"
for _ in $(seq 400); do grep -q paused "$work/restart.log" && break; sleep 0.025; done
grep -q paused "$work/restart.log" || fail "the game never made its first three moves"
sound_stop
sound_start "$server" || fail "the server did not start again: $sound_why"
record restart
echo go >&7
exec 7>&-
wait "$player" || fail "the game failed across the server's restart: $(cat "$work/restart.log")"
read -r restarted restartedLengths <<<"$(heard restart)"
echo "3 moves after the server restarted in the same game: $restarted heard"
[ "$restarted" -eq 3 ] || fail "after the server restarted: $restarted of 3 moves heard"
whole "moves after the server restarted" $restartedLengths

# The server goes away: the moves still go on, silently, and the game ends normally. Even
# where the user's client setting lets a PulseAudio client start the server itself (as
# Debian's does without systemd), the game starts none: no server's socket appears.
sound_stop
echo "autospawn = yes" | "${as[@]}" tee "$sound_home/.config/pulse/client.conf" >/dev/null
"${as[@]}" rm -rf "$sound_runtime/pulse"
start=$(date +%s%N)
"${as[@]}" "$driver" new 100 4 100 >"$work/silent.out" 2>&1 || fail "without a server the game failed"
took=$((($(date +%s%N) - start) / 1000000))
echo "without a server: 4 moves, done in $took ms"
if [ -e "$sound_runtime/pulse/pid" ]; then
  kill "$(cat "$sound_runtime/pulse/pid")" 2>/dev/null
  fail "the game started a sound server"
fi
[ -S "$sound_runtime/pulse/native" ] && fail "the game started a sound server"
[ "$took" -lt 5000 ] || fail "without a server the moves waited: $took ms"
echo "PASS"
