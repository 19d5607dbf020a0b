#!/usr/bin/env bash
# The game as a session or a terminal ends it: SIGTERM, SIGHUP and SIGINT, sent to the
# running program once its main window is up, end it as the menu's "Выход" does, with
# status 0 and nothing said on standard error; a SIGHUP the game was started with
# ignored (nohup) stays ignored, and so does a SIGINT. On the offscreen platform, which needs no display.
# Usage: quit.sh path/to/sdvigayka
set -uo pipefail
bin=$(realpath "$1")
failed=0
fail() { echo "FAIL: $*"; failed=1; }
. "$(dirname "$0")/../support/desktop.sh"

work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/runtime

# Whether the process has a handler of its own for the signal (its bit in SigCgt).
catches() { # pid signal-number
  local mask
  mask=$(awk '/^SigCgt:/ { print $2 }' "/proc/$1/status" 2>/dev/null) || return 1
  [ -n "$mask" ] && (( (16#$mask >> ($2 - 1)) & 1 ))
}
ignores() { # pid signal-number
  local mask
  mask=$(awk '/^SigIgn:/ { print $2 }' "/proc/$1/status" 2>/dev/null) || return 1
  [ -n "$mask" ] && (( (16#$mask >> ($2 - 1)) & 1 ))
}
# Whether the game has set up all three: it takes SIGTERM, and SIGHUP and SIGINT it takes
# or keeps ignored. It sets them up one after another, and a signal sent between two
# would find the next at the system's default.
set_up() { # pid
  catches "$1" 15 && { catches "$1" 1 || ignores "$1" 1; } && { catches "$1" 2 || ignores "$1" 2; }
}
# Starts the game, waits until it takes the signals, sends one and gives the exit status.
ends_on() { # signal-name signal-number [ignore-hup]
  cd "$work" || exit 1
  # A shell starts a job in the background with SIGINT ignored; the game is started
  # here as from a terminal's foreground, with every signal at the system's default.
  if [ "${3:-}" = ignore-hup ]; then
    (trap '' HUP; exec env --default-signal=INT,TERM "$bin") 2>"$work/err" &
  else
    env --default-signal=INT,HUP,TERM "$bin" 2>"$work/err" &
  fi
  pid=$!
  wait_until "$pid" set_up "$pid" || { fail "$1: the game ended before it took the signals"; wait "$pid"; pid=; return; }
  if [ "${3:-}" = ignore-hup ]; then
    catches "$pid" 1 && fail "SIGHUP ignored at the start is caught after all"
    ignores "$pid" 1 || fail "SIGHUP ignored at the start is no longer ignored"
    # The kernel drops a signal that is ignored as it is sent; one that ends the game
    # would show in the status the game ends with below.
    kill -HUP "$pid"
    kill -0 "$pid" 2>/dev/null || fail "SIGHUP ignored at the start ended the game"
  fi
  kill -s "$1" "$pid"
  local status=
  # A game that does not end on the signal is ended by the test's time limit.
  wait "$pid"; status=$?
  pid=
  [ "$status" = 0 ] || fail "$1${3:+ ($3)}: exit status $status instead of 0, as after Выход"
  grep -v 'XDG_RUNTIME_DIR\|QStandardPaths' "$work/err" | grep -q . && fail "$1: on standard error: $(cat "$work/err")"
}

ends_on TERM 15
ends_on HUP 1
ends_on INT 2
ends_on TERM 15 ignore-hup
# Started in the background by a shell, SIGINT is not the game's to take.
cd "$work" || exit 1
"$bin" 2>/dev/null &
pid=$!
wait_until "$pid" set_up "$pid" || fail "started in the background, the game ended before it took the signals"
catches "$pid" 2 && fail "a SIGINT ignored at the start is caught after all"
kill -TERM "$pid"; wait "$pid"; status=$?; pid=
[ "$status" = 0 ] || fail "TERM after an ignored SIGINT: status $status"

[ "$failed" = 0 ] && echo "PASS: SIGTERM, SIGHUP and SIGINT end the game as Выход does"
exit "$failed"
