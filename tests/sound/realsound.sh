#!/usr/bin/env bash
# The move click on a real sound server: starts a PulseAudio of its own with a null sink,
# records the sink's monitor, and counts the clicks heard from the game against paplay of
# the same WAVE file. Checks that the first move of a game is heard, whether the game is
# started as by F2 or from the developer menu, also when the move follows the start at
# once; that a click still sounding is neither cut off nor joined by a second one; and
# that without a server the moves go on silently.
# Usage: realsound.sh path/to/clickdriver path/to/countclicks path/to/5.wav
set -uo pipefail
driver=$(realpath "$1")
count=$(realpath "$2")
wav=$(realpath "$3")
rate=44100
moves=6

skip() { echo "SKIP: $*"; exit 77; }
for c in pulseaudio parec paplay pactl; do
  command -v "$c" >/dev/null || skip "$c is not installed (packages pulseaudio, pulseaudio-utils)"
done

work=$(mktemp -d)
pids=()
stop_all() {
  local p
  for p in "${pids[@]}"; do
    kill "$p" 2>/dev/null && wait "$p" 2>/dev/null
  done
  pids=()
}
trap 'stop_all; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -s "$work/pulse.log" ] && tail -20 "$work/pulse.log"; exit 1; }

# PulseAudio runs as root only in its system mode; as root the server, the recorder and
# the game all run as nobody, each in folders of that user.
as=()
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || skip "running as root and setpriv is missing"
  as=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
  chown nobody "$work"
  "${as[@]}" test -x "$driver" || skip "nobody cannot run $driver"
fi
"${as[@]}" mkdir -m 700 "$work/run" "$work/home"
export XDG_RUNTIME_DIR=$work/run HOME=$work/home QT_QPA_PLATFORM=offscreen
unset PULSE_SERVER PULSE_SINK PULSE_COOKIE PULSE_RUNTIME_PATH

# No rewinds on the null sink: a rewind rewrites what the sink already rendered, but its
# monitor has handed the old data to the recorder, so a sound that comes in then is lost
# to the recording (not to a listener).
"${as[@]}" pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=stderr \
  -L "module-null-sink sink_name=probe rate=$rate norewinds=1" \
  -L "module-native-protocol-unix" 2>"$work/pulse.log" &
server=$!
pids+=("$server")
up=
for _ in $(seq 100); do
  "${as[@]}" pactl info >/dev/null 2>&1 && { up=1; break; }
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
[ -n "$up" ] || { tail -5 "$work/pulse.log"; skip "no PulseAudio server could be started here"; }

recorder=
record() {
  "${as[@]}" parec -d probe.monitor --format=s16le --rate=$rate --channels=1 --latency-msec=20 \
    >"$work/$1.raw" 2>/dev/null &
  recorder=$!
  pids+=("$recorder")
  sleep 0.5
}
# Prints the number of clicks heard, then the length of each in samples.
heard() {
  sleep 0.5
  kill -INT "$recorder"
  wait "$recorder" 2>/dev/null
  "$count" "$work/$1.raw" $rate
}
play() { "${as[@]}" "$driver" "$@" || fail "the game failed: clickdriver $*"; }

# The control: the same file played by the server's own client.
record control
players=()
for _ in $(seq $moves); do
  "${as[@]}" paplay "$wav" &
  players+=($!)
  sleep 0.4
done
for p in "${players[@]}"; do wait "$p"; done
read -r control controlLengths <<<"$(heard control)"
echo "paplay: $control of $moves heard"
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
echo "game, F2 and $moves moves 0.4 s apart: $game of $moves heard"
[ "$game" -ge "$control" ] || fail "the game's clicks: $game of $moves heard, paplay's $control"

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
shortest() { local m=1000000 l; for l in "$@"; do [ "$l" -lt "$m" ] && m=$l; done; echo "$m"; }
longest() { local m=0 l; for l in "$@"; do [ "$l" -gt "$m" ] && m=$l; done; echo "$m"; }
[ "$(shortest $twiceLengths)" -ge $(( $(shortest $controlLengths) * 8 / 10 )) ] \
  || fail "a click was cut short: $twiceLengths against paplay's $controlLengths"
[ "$(longest $twiceLengths)" -le $(( $(longest $controlLengths) * 3 / 2 )) ] \
  || fail "a second click was heard on top of the first: $twiceLengths against paplay's $controlLengths"

# The server goes away: the moves still go on, silently, and the game ends normally.
stop_all
start=$(date +%s%N)
"${as[@]}" "$driver" new 100 4 100 >"$work/silent.out" 2>&1 || fail "without a server the game failed"
took=$((($(date +%s%N) - start) / 1000000))
echo "without a server: 4 moves, done in $took ms"
[ "$took" -lt 5000 ] || fail "without a server the moves waited: $took ms"
echo "PASS"
