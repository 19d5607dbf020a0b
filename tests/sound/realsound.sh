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
# With "busy", only this instead: while every core is kept busy by two other programs, the
# game's moves are heard as paplay's tones played between them in the same recording are
# (ctest runs that case alone).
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
fail() {
  echo "FAIL ($server): $*"
  for l in server pulse session; do [ -s "$work/$l.log" ] && { echo "--- $l.log"; tail -20 "$work/$l.log"; }; done
  exit 1
}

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

# The recording's own clock: bytes of sound the server has handed the recorder. A loaded
# machine slows the server and the recorder alike, so waits counted in it hold there too.
record() { # name [channels]
  recording=$work/$1.raw
  recordedPerSecond=$((sound_rate * 2 * ${2:-1}))
  "${as[@]}" parec -d probe.monitor --format=s16le --rate=$sound_rate --channels="${2:-1}" --latency-msec=20 \
    >"$recording" 2>/dev/null &
  recorder=$!
  # Recording once sound comes in: the recorder's stream is linked to the sink and runs.
  recorded_for 200 || fail "the recorder ended before it got sound from the server"
}
recorded_for() { # ms: waits, while the recorder runs, until that much more sound has been recorded
  local until=$(($(stat -c %s "$recording") + recordedPerSecond * $1 / 1000))
  while [ "$(stat -c %s "$recording")" -lt $until ]; do
    kill -0 "$recorder" 2>/dev/null || return 1
    sleep 0.025
  done
}
# The game's last click is out before its program ends; the recording goes on for half a
# second of the sink's sound after that, for the server's latency.
stop_recording() {
  recorded_for 500 || fail "the recorder stopped getting sound from the server"
  kill -INT "$recorder"
  wait "$recorder" 2>/dev/null
  recorder=
}
# Prints the number of clicks heard, then the length of each in samples.
heard() { stop_recording; "$count" "$work/$1.raw" $sound_rate; }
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
  # there while paplay's sounds still come through (13 of 80 at 20 ms, with four other
  # programs a core). So loaded, a server now and then also loses a stretch of sound from
  # every client at once, and paplay heard only before and after the game would leave
  # that loss to the game. So paplay plays a short tone of its own between the game's
  # clicks, on the right channel alone, in the same recording: the game's clicks must
  # come through as paplay's tones do. Three rounds, each 10 moves 0.3 s apart and the
  # first moves of 4 fresh programs, each made once that program's stream stands on the
  # server.
  keep_cores_busy
  py=/usr/bin/python3
  [ -x "$py" ] || py=python3
  "$py" - "$work/tone.wav" $sound_rate <<'PY' || fail "could not write the tone"
import math, struct, sys, wave
with wave.open(sys.argv[1], "wb") as w:
    rate = int(sys.argv[2])
    w.setnchannels(2)
    w.setsampwidth(2)
    w.setframerate(rate)
    w.writeframes(b"".join(struct.pack("<hh", 0, int(12000 * math.sin(2 * math.pi * 1000 * i / rate)))
                           for i in range(rate * 3 // 1000)))
PY
  chmod a+r "$work/tone.wav"
  tone() { "${as[@]}" paplay "$work/tone.wav" & tones+=($!); }
  heard_beside_tones() { # prints the game's clicks, then paplay's tones
    local p
    for p in "${tones[@]}"; do wait "$p"; done
    tones=()
    stop_recording
    "$py" "$here/sides.py" "$work/$1.raw" $sound_rate
  }
  # The first move of a fresh program once its stream stands on the server, as a
  # player's first move comes once the game is there; a tone 0.15 s after it.
  first_when_ready() {
    local go=$work/go-first
    rm -f "$go" && mkfifo "$go" && chmod a+rw "$go"
    "${as[@]}" "$driver" new wait 1 400 <"$go" >>"$work/driver.log" &
    local game=$!
    exec 9>"$go"
    until "${as[@]}" pactl list sink-inputs 2>/dev/null | grep -q 'application.name = "Сдвигайка"'; do
      kill -0 $game 2>/dev/null \
        || { exec 9>&-; fail "a fresh game's stream did not come on the server: $(tail -3 "$work/driver.log")"; }
      sleep 0.1
    done
    echo >&9
    exec 9>&-
    sleep 0.15
    tone
    wait $game || fail "the game failed: clickdriver new wait 1 400"
  }
  tones=()
  clicks=0 heardTones=0 sounds=0
  for round in 1 2 3; do
    record busy 2
    play new 300 10 300 &
    game=$!
    sleep 0.65
    for _ in $(seq 10); do tone; sleep 0.3; done
    wait $game || fail "the game failed: clickdriver new 300 10 300"
    read -r c t <<<"$(heard_beside_tones busy)"
    echo "round $round, F2 and 10 moves 0.3 s apart: the game's clicks $c of 10, paplay's tones $t of 10"
    clicks=$((clicks + c)) heardTones=$((heardTones + t)) sounds=$((sounds + 10))
    for _ in 1 2 3 4; do
      record first 2
      first_when_ready
      read -r c t <<<"$(heard_beside_tones first)"
      clicks=$((clicks + c)) heardTones=$((heardTones + t)) sounds=$((sounds + 1))
      echo "round $round, the first move of a fresh program: the game's click $c of 1, paplay's tone $t of 1"
    done
  done
  echo "in all: the game's clicks $clicks of $sounds, paplay's tones $heardTones of $sounds"
  # A tone that falls on a click, or a stretch the server lost, costs a sound now and
  # then: the game may lose three more than paplay. A stream that loses a sixth of its
  # clicks fails here; one that loses a few does not (20 ms lost 1 and 3 of 42 here).
  [ $((sounds - clicks)) -le $((sounds - heardTones + 3)) ] \
    || fail "on a busy machine the game's clicks: $clicks of $sounds heard, paplay's tones between them $heardTones of $sounds"
  echo "PASS"
  exit 0
fi

control
[ "$control" -ge $((moves - 1)) ] || fail "the recording itself loses sounds: paplay $control of $moves"

# Waits while the player plays until the game's stream on the server shows a pattern;
# the stream's lines are left in $stream.
stream_shows() { # pattern
  until stream=$("${as[@]}" pactl list sink-inputs 2>/dev/null | awk -v RS= '/application.name = "Сдвигайка"/') \
    && grep -q -- "$1" <<<"$stream"; do
    kill -0 "$player" 2>/dev/null || return 1
    sleep 0.025
  done
}

record game
play new 300 $moves 400 &
player=$!
# While it plays, the desktop's mixer shows the game's stream under the game's name.
stream_shows 'application.name'
named=$?
wait "$player" || fail "the game failed: clickdriver new 300 $moves 400"
read -r game gameLengths <<<"$(heard game)"
[ $named = 0 ] || fail "no stream named Сдвигайка while the game played"
grep -q 'media.role = "game"' <<<"$stream" || fail "the game's stream has not the role game: $stream"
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
# The stream starts corked: seen playing the first click, then corked in the pause.
stream_shows 'Corked: no' && stream_shows 'Corked: yes'
corked=$?
wait "$player" || fail "the game failed: clickdriver new 300 3 6500"
read -r idle idleLengths <<<"$(heard idle)"
echo "3 moves 6.5 s apart: $idle heard"
[ $corked = 0 ] || fail "the game's stream was not seen playing its first click and then corked while idle: $stream"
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
sound_until "$player" grep -q paused "$work/restart.log" || fail "the game never made its first three moves"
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
