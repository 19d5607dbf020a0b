#!/usr/bin/env bash
# Sourced by the Orca tests: starts, inside a private X server and session bus, the
# accessibility bus, a speech server of the test's own that speaks into a null sound
# device, and an Orca of the test's own with its debug log, all in Russian (ru_RU.UTF-8,
# the Russian voice) as a Russian player runs them; then the game. Everything is stopped
# by pid. Needs: $dir (a fresh folder) once the test runs in its own desktop.

skip() { echo "SKIP: $*"; exit 77; }
fail() {
  echo "FAIL: $*"
  echo "--- what Orca said:"; spoken | tail -40
  echo "--- game log:"; tail -20 "$dir/game.log" 2>/dev/null
  exit 1
}

. "$(dirname "${BASH_SOURCE[0]}")/../support/desktop.sh"
launcher=$a11y_launcher
py=/usr/bin/python3
[ -x "$py" ] || py=python3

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

# A real window manager, as a player has one: mutter, once it manages the screen.
orca_start_wm() {
  mutter --x11 --replace --sm-disable >"$dir/mutter.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  fail "mutter did not take the screen: $(tail -5 "$dir/mutter.log")"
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

# Orca's launcher refuses to start beside any other Orca of the same user, wherever that
# one runs. This Orca has a bus, a runtime folder and a home of its own and meets no
# other, so the test starts it through a copy of the launcher without that check.
orca_launcher() {
  local orig
  orig=$(command -v orca)
  sed -E 's/^([[:space:]]*)if (otherOrcas|other_orcas)\(\):/\1if False:/' "$orig" >"$dir/orca-launcher"
  cmp -s "$orig" "$dir/orca-launcher" \
    && echo "NOTE: no single-instance check found in $orig; it is started as it is" >&2
  echo "$dir/orca-launcher"
}

orca_env_start() {
  export HOME=$dir/home XDG_CONFIG_HOME=$dir/home/.config XDG_DATA_HOME=$dir/home/.local/share \
    XDG_CACHE_HOME=$dir/home/.cache XDG_RUNTIME_DIR=$dir/run
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  russian "$dir" || skip "the Russian locale could not be made: $(tail -3 "$dir/localedef.out")"
  # Without a sound server speech-dispatcher's default output waits for one, and Orca
  # stops after its first sentence: the voice goes to ALSA's null device instead.
  printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
  mkdir -p "$dir/speechd/modules"
  cat >"$dir/speechd/speechd.conf" <<CONF
LogLevel 3
AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "ru"
CONF
  cp /etc/speech-dispatcher/modules/espeak-ng.conf "$dir/speechd/modules/" 2>/dev/null || : >"$dir/speechd/modules/espeak-ng.conf"
  export SPEECHD_ADDRESS=unix_socket:$dir/run/speechd.sock

  start_a11y_bus "$dir"

  speech-dispatcher -s -t 0 -C "$dir/speechd" -S "$dir/run/speechd.sock" -P "$dir/run/speechd.pid" \
    -L "$dir/speechd" >"$dir/speechd.out" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -S "$dir/run/speechd.sock" ] && break; sleep 0.05; done
  [ -S "$dir/run/speechd.sock" ] || skip "the speech server did not start: $(cat "$dir/speechd.out")"
  # It may have gone into the background: its own pid file names it, to be stopped too.
  [ -s "$dir/run/speechd.pid" ] && pids+=("$(cat "$dir/run/speechd.pid")")

  # Orca writes its debug log in blocks: a sentence can wait there for seconds. Its
  # Python is given a start-up hook that opens that one file line by line instead.
  mkdir -p "$dir/orca-python"
  cat >"$dir/orca-python/sitecustomize.py" <<PY
import builtins
_open = builtins.open
def _line_by_line(file, mode="r", *args, **kwargs):
    if file == "$dir/orca.log" and "w" in mode and not args and "buffering" not in kwargs:
        kwargs["buffering"] = 1
    return _open(file, mode, *args, **kwargs)
builtins.open = _line_by_line
PY
  PYTHONPATH=$dir/orca-python "$py" "$(orca_launcher)" -u "$dir/orca-prefs" --debug-file "$dir/orca.log" \
    >"$dir/orca.out" 2>&1 &
  orca_pid=$!
  pids+=($orca_pid)
  for _ in $(seq 200); do
    grep -q "SPEECH OUTPUT" "$dir/orca.log" 2>/dev/null && break
    kill -0 "$orca_pid" 2>/dev/null || skip "Orca did not start: $(tail -5 "$dir/orca.out")"
    sleep 0.05
  done
  grep -q "SPEECH OUTPUT" "$dir/orca.log" 2>/dev/null || skip "Orca did not speak within ten seconds: $(tail -5 "$dir/orca.out")"
}

# What Orca has spoken so far, one utterance a line (the log read on from the last call).
spoken() { "$py" "$(dirname "${BASH_SOURCE[0]}")/spoken.py" "$dir/orca.log" "$dir/spoken"; }
spoken_count() { spoken | wc -l; }
# The name window's ОК button as Orca names it on the focus moving there: its name, then
# its role ("нажимаемая кнопка" in Orca 43, "кнопка" in 48). The name box's help says
# "к кнопке ОК," too, and may be spoken only after the Tab.
ok_button='(^|[ ,.])ОК[ ,.]+([^ ,.]+ )?кнопка'
