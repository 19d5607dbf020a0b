#!/usr/bin/env bash
# Every way the game can be ended while a record is being named, against the real
# program in an X server of the test's own: the record must be in best.pib, byte for byte
# but for the time of the game, and the game must end with status 0, as after "Выход".
# A game is won through real key presses (the developer code, "Начать игру", Down and
# Up), the name typed, and then, one row each:
#   the X server killed (as when Xorg or XWayland crashes or a remote session drops);
#   SIGHUP and then SIGTERM while the save runs, slowed by a tracer at its sync;
#   200 SIGTERMs one after another;
#   SIGTERM while the lost-file message is up (the first record in a new folder);
#   two copies in one folder, each with its name box open, sent SIGTERM together.
# Usage: wayout.sh path/to/sdvigayka developer-code
set -uo pipefail
bin=$(realpath "$1") && [ -x "$bin" ] || { echo "no program at $1"; exit 2; }
code=$2
. "$(dirname "$0")/../support/desktop.sh"
failed=0
fail() { echo "FAIL: $*"; show_log "the game's stderr in this row" "$work/err"; failed=1; }

for tool in Xvfb xdotool strace; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
strace -o /dev/null true 2>/dev/null || { echo "SKIP: strace may not trace here (ptrace refused)"; exit 77; }

work=$(mktemp -d)
xpid=
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null; done
  [ -n "$xpid" ] && kill -KILL "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
default=$'Zubrik, 73\r\nDoom , 107\r\nKiller , 146\r\nComet , 210\r\nOwl, 251\r\n'
firstFour=$'Zubrik, 73\r\nDoom , 107\r\nKiller , 146\r\nComet , 210\r\n'

# An X server of this row's own: it is ready once it has written its display number.
start_x() {
  : >"$work/display"
  # -noreset: a server that resets as its last client leaves turns away one that comes
  # meanwhile (the game, when the program's own look at the display has just gone).
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
  xpid=$!
  wait_until "$xpid" test -s "$work/display" || { fail "the X server did not start"; return 1; }
  export DISPLAY=:$(head -1 "$work/display")
}
stop_x() {
  [ -n "$xpid" ] && kill -TERM "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
  xpid=
}

# Where a game that has not done what was awaited stands: gone, or what it waits in and
# the windows it has.
game_state() { # pid
  kill -0 "$1" 2>/dev/null || { echo "it has ended"; return; }
  echo "it runs, $(awk '/^State:/ { $1 = ""; print }' "/proc/$1/status"), in $(cat "/proc/$1/wchan" 2>/dev/null)," \
    "its windows: $(xdotool search --pid "$1" 2>/dev/null | while read -r w; do xdotool getwindowname "$w"; done | tr '\n' '|')"
}
# The game's windows with the given caption, newest last.
windows() { xdotool search --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null; }
until_count() { # pid caption count
  counted() { [ "$(windows "$1" "$2" | wc -l)" -ge "$3" ]; }
  wait_until "$1" counted "$@"
}
catches_term() { # pid: the game's own handler is in place (bit 15 of SigCgt)
  local mask
  mask=$(awk '/^SigCgt:/ { print $2 }' "/proc/$1/status" 2>/dev/null)
  [ -n "$mask" ] && (( (16#$mask >> 14) & 1 ))
}

# Starts the game in the current folder, under the tracer options if any are given;
# sets game (the game's own process) and job (what to wait for: the tracer, or it).
start_game() { # [strace options...]
  if [ $# -gt 0 ]; then
    # The tracer stops the game only at the calls it traces: traced at every call, a game
    # on a busy machine takes many seconds to show its window.
    strace --seccomp-bpf -f -o /dev/null "$@" env --default-signal=INT,HUP,TERM "$bin" 2>>"$work/err" &
    job=$!
    game=
    wait_until "$job" eval 'game=$(pgrep -P "$job" -x sdvigayka)'
  else
    env --default-signal=INT,HUP,TERM "$bin" 2>>"$work/err" &
    job=$!
    game=$job
  fi
  pids+=("$job")
  [ -n "$game" ] || { echo "the game did not start" >&2; return 1; }
  # A traced game on a busy machine can take many seconds to show its window.
  until_count "$game" Сдвигайка 1 || { echo "the game showed no window: $(game_state "$game")" >&2; return 1; }
  # The handlers may come in after the window shows.
  wait_until "$game" catches_term "$game" && return 0
  echo "the game ended before it took the quit signals" >&2
  return 1
}

# Wins a game from the ordered board; true once there are as many windows with the given
# caption as awaited.
win() { # pid caption count
  local attempt
  for attempt in 1 2 3; do
    developer_win "$1" "$code" && until_count "$1" "$2" "$3" && return 0
  done
  return 1
}
# The name box is open: the name typed in place of "Никто". The focus comes before the
# keys on the game's connection, so it has them in that order; the name is in the box
# once the game has taken them all.
type_name() { # pid name
  local entry
  entry=$(windows "$1" Сдвигайка | tail -1)
  xdotool windowactivate --sync "$entry" 2>/dev/null || xdotool windowfocus --sync "$entry"
  xdotool type --delay 30 "$2"
  until_idle "$1" || echo "the game never took the keys: $(game_state "$1")" >&2
}
# The game ends by itself (one that does not is ended by the test's time limit); sets
# status to its exit status.
ended() { # job
  wait "$1"; status=$?
}
# best.pib holds the record on line 1 (a game of a few seconds beats 73) over the given
# four lines, nothing else, and no save left a temporary file behind.
check_file() { # row name four-lines
  local got
  got=$(cat best.pib; echo .)
  [[ "$got" =~ ^"$2, "[0-9]+$'\r\n'"$3".$ ]] || fail "$1: best.pib holds: $(tr '\r\n' '| ' <best.pib)"
  [ "$(ls -A | grep -v '^err$' | tr '\n' ' ')" = "best.pib " ] || fail "$1: left in the folder: $(ls -A | tr '\n' ' ')"
}
row() { # name
  mkdir -p "$work/$1" && cd "$work/$1" || exit 1
  : >"$work/err"
}

# The X server killed with the name box open.
row x-killed
printf '%s' "$default" >best.pib
if start_x && start_game && win "$game" Сдвигайка 2; then
  type_name "$game" Xgone
  kill -KILL "$xpid"; wait "$xpid" 2>/dev/null; xpid=
  ended "$job"
  [ "$status" = 0 ] || fail "X server killed: exit status $status instead of 0"
  check_file "X server killed" Xgone "$firstFour"
else
  fail "X server killed: no new-record window"
fi
stop_x

# SIGHUP, then SIGTERM and more while the save runs, held 2 s at its sync.
row two-signals
printf '%s' "$default" >best.pib
if start_x && start_game -e trace=fdatasync -e inject=fdatasync:delay_enter=2000000 \
    && win "$game" Сдвигайка 2; then
  type_name "$game" Slow
  kill -HUP "$game"
  # The save is under way once its temporary file stands in the folder.
  saving() { compgen -G 'best.pib.sdvigayka-save.*' >/dev/null; }
  wait_until "$game" saving || fail "two signals: the save was never seen under way"
  for _ in 1 2 3; do kill -TERM "$game" 2>/dev/null; done
  kill -HUP "$game" 2>/dev/null
  ended "$job"
  [ "$status" = 0 ] || fail "SIGHUP then SIGTERM during the save: exit status $status instead of 0"
  check_file "SIGHUP then SIGTERM during the save" Slow "$firstFour"
else
  fail "two signals: no new-record window"
fi
stop_x

# 200 SIGTERMs as fast as they can be sent.
row many
printf '%s' "$default" >best.pib
if start_x && start_game && win "$game" Сдвигайка 2; then
  type_name "$game" Many
  for _ in $(seq 200); do kill -TERM "$game" 2>/dev/null || break; done
  ended "$job"
  [ "$status" = 0 ] || fail "200 SIGTERMs: exit status $status instead of 0"
  check_file "200 SIGTERMs" Many "$firstFour"
else
  fail "200 SIGTERMs: no new-record window"
fi
stop_x

# No best.pib: the game won, the lost-file message up and waiting for OK. The name box has
# not opened yet, so the record goes in under its first name.
row lost-file
if start_x && start_game && win "$game" Информация 1; then
  kill -TERM "$game"
  ended "$job"
  [ "$status" = 0 ] || fail "SIGTERM at the lost-file message: exit status $status instead of 0"
  check_file "SIGTERM at the lost-file message" "$(printf '\xcd\xe8\xea\xf2\xee')" "$firstFour"
else
  fail "SIGTERM at the lost-file message: the message never came"
fi
stop_x

# Two copies in one folder, each with its name box open, and a logout's SIGTERM to both.
# Each has an X server of its own, so that the keys of one never reach the other.
row two-copies
printf '%s' "$default" >best.pib
ok=1
games=()
jobs_=()
xpids=()
for name in One Two; do
  if start_x && start_game && win "$game" Сдвигайка 2; then
    type_name "$game" "$name"
    games+=("$game")
    jobs_+=("$job")
  else
    ok=
  fi
  xpids+=("$xpid")
  pids+=("$xpid")
  xpid=
done
if [ -n "$ok" ]; then
  kill -TERM "${games[0]}" "${games[1]}"
  for j in "${jobs_[@]}"; do
    ended "$j"
    [ "$status" = 0 ] || fail "two copies: exit status $status instead of 0"
  done
  got=$(cat best.pib; echo .)
  [[ "$got" =~ ^(One|Two)", "[0-9]+$'\r\n'(One|Two)", "[0-9]+$'\r\nZubrik, 73\r\nDoom , 107\r\nKiller , 146\r\n.'$ ]] \
    && grep -q '^One, ' best.pib && grep -q '^Two, ' best.pib \
    || fail "two copies: best.pib holds: $(tr '\r\n' '| ' <best.pib)"
else
  fail "two copies: no new-record window in both"
fi
for p in "${xpids[@]}"; do kill -TERM "$p" 2>/dev/null; wait "$p" 2>/dev/null; done

[ "$failed" = 0 ] && echo "PASS: every way out keeps the record being named, and ends with status 0"
exit "$failed"
