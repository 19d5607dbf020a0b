#!/usr/bin/env bash
# Sourced by the Orca tests: what they need checked, a private X server and session bus
# to run in, and, there, the game beside an Orca of the test's own (game_beside_orca of
# tests/support/screenreader.sh); everything is stopped by pid. Needs: $dir (a fresh
# folder) once the test runs in its own desktop.

skip() { echo "SKIP: $*"; exit 77; }
fail() {
  echo "FAIL: $*"
  echo "--- what Orca said:"; spoken | tail -40
  echo "--- game log:"; tail -20 "$dir/game.log" 2>/dev/null
  exit 1
}

. "$(dirname "${BASH_SOURCE[0]}")/../support/screenreader.sh"
launcher=$a11y_launcher
py=$screen_reader_py

orca_env_check() {
  command -v xdotool >/dev/null || skip "no way to press keys here (xdotool missing)"
  [ -x "$launcher" ] || skip "no accessibility bus (at-spi2-core missing)"
  command -v orca >/dev/null || skip "no screen reader (orca missing)"
  command -v speech-dispatcher >/dev/null || skip "no speech server (speech-dispatcher missing)"
  [ -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng ] \
    || skip "no voice for the speech server (speech-dispatcher-espeak-ng missing)"
  "$py" -c 'import pyatspi, speechd' 2>/dev/null || skip "Orca's Python libraries are missing"
  command -v localedef >/dev/null && [ -f /usr/share/i18n/locales/ru_RU ] \
    || skip "no Russian locale can be made here (locales missing)"
}

# Runs the test again, with the same arguments, inside an X server and a session bus of
# its own, once what it needs is known to be there; returns when it runs there already.
orca_own_desktop() {
  in_own_desktop && return 0
  local dir=/nonexistent
  orca_env_check
  command -v mutter >/dev/null || skip "no window manager to play under (mutter missing)"
  restart_in_own_desktop --bus -- "$@"
}

pids=()
orca_env_stop() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  # Orca says goodbye before it goes; what does not go in five seconds is stopped hard.
  for p in "${pids[@]}"; do
    for _ in $(seq 100); do kill -0 "$p" 2>/dev/null || break; sleep 0.05; done
    kill -9 "$p" 2>/dev/null
    wait "$p" 2>/dev/null
  done
  pids=()
}

# Whether nothing of the game was asked after once it was gone, or found defunct: the
# toolkit warns of each question about an object it no longer has (Orca 48 asks again
# and again after a closed window, and a place it was on), and Orca's log names each
# object of an event it dropped as defunct or dead. Nor was news of a change of text
# sent for a control with no text to read (Qt 6.8's bridge warns of each). Waits until
# the game has taken what it was sent; prints what was found and is false when there is
# any.
nothing_asked_after_it_went() {
  until_idle "$game" || { echo "the game did not come to rest"; return 1; }
  local asked defunct textless
  asked=$(grep -c 'Could not find accessible on path' "$dir/game.log")
  textless=$(grep -c 'Received text event for invalid interface' "$dir/game.log")
  defunct=$(awk '/EVENT MANAGER: Dequeued / { ours = / in sdvigayka / }
    ours && /Ignoring defunct object|Accessible is dead/' "$dir/orca.log")
  [ "$asked" = 0 ] && [ "$textless" = 0 ] && [ -z "$defunct" ] && return 0
  [ "$asked" = 0 ] || echo "asked after $asked times once gone: $(grep -o 'Could not find accessible on path: .*' "$dir/game.log" | sort | uniq -c | sort -rn | head -5 | tr -s ' \n' ' ')"
  [ "$textless" = 0 ] || echo "news of a change of text for a control with no text: $textless times"
  [ -z "$defunct" ] || echo "found defunct: $(head -5 <<<"$defunct")"
  return 1
}

# What Orca has spoken so far, one utterance a line (the log read on from the last call).
spoken() { "$py" "$(dirname "${BASH_SOURCE[0]}")/spoken.py" "$dir/orca.log" "$dir/spoken"; }
spoken_count() { spoken | wc -l; }
# What Orca has shown on the braille display so far, one line of the display a line: Orca
# builds and logs them with no display there.
shown() { "$py" "$(dirname "${BASH_SOURCE[0]}")/spoken.py" --braille "$dir/orca.log" "$dir/shown"; }
# The name window's ОК button as Orca names it on the focus moving there: its name, then
# its role ("нажимаемая кнопка" in Orca 43, "кнопка" in 48). The name box's help says
# "к кнопке ОК," too, and may be spoken only after the Tab.
ok_button='(^|[ ,.])ОК[ ,.]+([^ ,.]+ )?кнопка'

# The steps of a test that plays a game by ear (hear_game.sh, hear_hint.sh).
# Everything Orca says from here on is the transcript; each step waits for what it
# expects among the utterances that came after the step began, and is named on the
# output as it begins: a test stopped by its time limit shows the step it stood at.
heard=0
seen=0
logged=0
step() {
  heard=$(spoken_count); seen=$(shown | wc -l); logged=$(wc -l <"$dir/orca.log")
  echo "# $*" | tee -a "$dir/transcript"
}
said_since() { spoken | tail -n +"$((heard + 1))"; }
# Orca 48 takes a key only once it is through with the news before it. When the key has
# opened a window meanwhile, Orca finds the window and the keyboard's place in it itself
# as it takes the key: it says the window, and takes the place without a word ("Notify:
# False" in its log), so the place's own focus, when it comes, is no news to it. Whether
# it took $1 (as its log names it: "text: 'Правила игры'") so since the step began.
taken_without_a_word() { tail -n +"$((logged + 1))" "$dir/orca.log" | grep -a -q -F -- "to [$1]. Notify: False"; }
# Whether Orca is through, since the step began, with the focus of $1 (as its log names
# it), and so with all the focus news before it: a key pressed now comes to it after that.
focus_handled() {
  tail -n +"$((logged + 1))" "$dir/orca.log" | awk -v got="Dequeued object:state-changed:focused for [$1]" '
    index($0, got) { handling = 1; next }
    handling && /FINISHED PRIORITY-[0-9]+ OBJECT EVENT OBJECT:STATE-CHANGED:FOCUSED/ { done = 1; exit }
    END { exit !done }'
}
# Whether Orca took $1 for its place without a word (above) and is through with its focus.
taken_unsaid() { taken_without_a_word "$1" && focus_handled "$1"; }
# Each waits for as long as the game, Orca and the window manager run: a loaded machine
# only makes it longer.
heard_alive() { kill -0 "$game" && kill -0 "$orca_pid" && kill -0 "$mutter_pid"; } 2>/dev/null
# The game was played under the window manager to the end.
mutter_lasted() { kill -0 "$mutter_pid" 2>/dev/null || fail "mutter ended during the test: $(grep -v DPMS "$dir/mutter.log" | tail -5)"; }
# A line the braille display showed since the step began that holds the tile $1 and its
# place $2, in either order ("ряд 4, столбец 4 12 нажимаемая кнопка" from Orca 43, "12
# кнопка ряд 4, столбец 4" from 48, "12: ряд 4, столбец 4." from a sentence); prints it.
expect_shown_at() {
  local line
  shown_one() { line=$(shown | tail -n +"$((seen + 1))" | grep -E -- "(^| )$1([ :,.]|\$)" | grep -F -m1 -- "$2"); }
  hear_until shown_one "$1" "$2" && { echo "braille: $line" >>"$dir/transcript"; echo "$line"; }
}
hear_until() { # command that succeeds once the step has heard what it waits for
  until "$@"; do
    heard_alive || { "$@" && return; mutter_lasted; return 1; }
    sleep 0.05
  done
}
expect() { # extended regular expression an utterance must match; prints it
  local line
  heard_one() { line=$(said_since | grep -E -m1 -- "$1"); }
  hear_until heard_one "$1" && echo "$line"
}
note() { said_since >>"$dir/transcript"; }
keys() { xdotool key --delay 150 "$@"; }
