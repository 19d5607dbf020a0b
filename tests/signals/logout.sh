#!/usr/bin/env bash
# A logout in the middle of typing a name: the built program in a real X server, a game
# won through real key presses (the developer code, "Начать игру", Down and Up, which
# slide tile 12 out and home again), a name typed into the new-record window, and then,
# for each of SIGTERM, SIGHUP and SIGINT, the signal instead of OK. The game must end
# with status 0, as after "Выход", with the record in best.pib under the name as typed.
# Usage: logout.sh path/to/sdvigayka developer-code
set -uo pipefail
bin=$(realpath "$1")
code=$2

. "$(dirname "$0")/../support/desktop.sh"
in_own_desktop || restart_in_own_desktop xdotool -- "$@"

failed=0
round_failed=
fail() { echo "FAIL: $*"; failed=1; round_failed=1; }
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT
default=$'Zubrik, 73\r\nDoom , 107\r\nKiller , 146\r\nComet , 210\r\nOwl, 251\r\n'

# The game's windows on the screen with the caption "Сдвигайка", newest last.
windows() { xdotool search --onlyvisible --pid "$pid" --name '^Сдвигайка$' 2>/dev/null; }
until_count() { # count
  counted() { [ "$(windows | wc -l)" -ge "$1" ]; }
  wait_until "$pid" counted "$1"
}
catches_term() { # the game's own handler is in place (bit 15 of SigCgt)
  local mask
  mask=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
  [ -n "$mask" ] && (( (16#$mask >> 14) & 1 ))
}

# Wins a game from the ordered board; true once the new-record window is up.
win() { developer_win "$pid" "$code" && until_count 2; }

for signal in TERM HUP INT; do
  dir=$work/$signal
  mkdir -p "$dir" && cd "$dir" || exit 1
  printf '%s' "$default" >best.pib
  round_failed=
  # The game's standard error is kept beside its folder, out of its files.
  err=$work/$signal.err
  env --default-signal=INT,HUP,TERM "$bin" 2>"$err" &
  pid=$!
  until_count 1 || { fail "$signal: the main window did not appear"; kill -KILL "$pid"; wait "$pid"; pid=; show_log "the game's standard error" "$err"; continue; }
  won=
  for attempt in 1 2 3; do
    win && { won=1; break; }
  done
  if [ -z "$won" ]; then
    fail "$signal: no new-record window after three games"
    kill -KILL "$pid"; wait "$pid"; pid=
    show_log "the game's standard error" "$err"
    continue
  fi
  catches_term || fail "$signal: the game does not take the signals"
  entry=$(windows | tail -1)
  xdotool windowactivate --sync "$entry" 2>/dev/null || xdotool windowfocus --sync "$entry"
  # The box starts with its text selected: typing replaces it.
  xdotool type --delay 30 "Logout"
  # The keys are the game's to take before the signal comes; the focus came before them.
  until_idle "$pid" || fail "$signal: the game never took the keys"
  kill -s "$signal" "$pid"
  # A game that does not end on the signal is ended by the test's time limit.
  wait "$pid"; status=$?
  pid=
  [ "$status" = 0 ] || fail "$signal: exit status $status instead of 0"
  case "$(cat best.pib)" in
    "Logout, "*) ;;
    *) fail "$signal: best.pib holds: $(tr '\r\n' '  ' <best.pib)" ;;
  esac
  [ "$(sed -n 2p best.pib)" = $'Zubrik, 73\r' ] || fail "$signal: the old first record is not on line 2: $(sed -n 2p best.pib)"
  [ "$(wc -l <best.pib)" = 5 ] || fail "$signal: best.pib has $(wc -l <best.pib) lines"
  [ -z "$round_failed" ] || show_log "the game's standard error" "$err"
done

[ "$failed" = 0 ] && echo "PASS: a logout while the name is typed keeps the record"
exit "$failed"
