#!/usr/bin/env bash
# Sourced by the benchmarks that run a program beside the real Orca. Inside an X server
# and a session bus of the caller's (xvfb-run, dbus-run-session), starts the accessibility
# bus, a speech server that speaks into a null sound device and a copy of Orca with its
# debug log, each on the private folder $dir, and stops them by pid. They run in Russian
# (ru_RU.UTF-8, the Russian voice), as a Russian player runs them, and so does the program
# measured: Orca's role words are Russian then, as the player hears them. The copy of
# Orca's launcher leaves out its check for another Orca of the same user and goes by a
# name of its own, so it runs beside any other and no other waits for it.
# Needs: $dir (a fresh folder); ORCA_QUIET: no debug log; ORCA_HOOK: Python to run in Orca
# as it starts. Sets: $orca_pid; reader_stop stops everything.

. "$(dirname "${BASH_SOURCE[0]}")/../tests/support/desktop.sh"

pids=()
reader_stop() {
  local p
  # A process stopped hard ends with a failure: that is no reason to leave the rest.
  set +e
  for p in "${pids[@]}"; do stop_pid "$p"; done
  pids=()
}
skip() { echo "cannot measure: $*" >&2; exit 1; }

reader_start() {
  export HOME=$dir/home XDG_CONFIG_HOME=$dir/home/.config XDG_DATA_HOME=$dir/home/.local/share \
    XDG_CACHE_HOME=$dir/home/.cache XDG_RUNTIME_DIR=$dir/run
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  russian "$dir" || skip "the Russian locale could not be made: $(tail -3 "$dir/localedef.out")"
  printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
  mkdir -p "$dir/speechd/modules"
  printf 'LogLevel 3\nAudioOutputMethod "alsa"\nAddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\nDefaultModule espeak-ng\nDefaultLanguage "ru"\n' \
    >"$dir/speechd/speechd.conf"
  cp /etc/speech-dispatcher/modules/espeak-ng.conf "$dir/speechd/modules/" 2>/dev/null || : >"$dir/speechd/modules/espeak-ng.conf"
  export SPEECHD_ADDRESS=unix_socket:$dir/run/speechd.sock
  start_a11y_bus "$dir"
  speech-dispatcher -s -t 0 -C "$dir/speechd" -S "$dir/run/speechd.sock" -P "$dir/run/speechd.pid" \
    -L "$dir/speechd" >"$dir/speechd.out" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -S "$dir/run/speechd.sock" ] && break; sleep 0.05; done
  [ -S "$dir/run/speechd.sock" ] || skip "the speech server did not start"
  # It may have gone into the background: its own pid file names it.
  [ -s "$dir/run/speechd.pid" ] && pids+=("$(cat "$dir/run/speechd.pid")")
  sed -e "s/setProcessName('orca')/setProcessName('orca-bench')/" -e 's/^    if otherOrcas():$/    if False:/' \
    /usr/bin/orca >"$dir/orca-launcher"
  # Orca writes its debug log in blocks; line by line, each line is there when it is said.
  mkdir -p "$dir/orca-python"
  cat >"$dir/orca-python/sitecustomize.py" <<PY
import builtins
_open = builtins.open
def _line_by_line(file, mode="r", *args, **kwargs):
    if file == "$dir/orca.log" and "w" in mode and not args and "buffering" not in kwargs:
        kwargs["buffering"] = 1
    return _open(file, mode, *args, **kwargs)
builtins.open = _line_by_line
${ORCA_HOOK:-}
PY
  local debug=(--debug-file "$dir/orca.log")
  [ -n "${ORCA_QUIET:-}" ] && debug=()
  PYTHONPATH=$dir/orca-python /usr/bin/python3 "$dir/orca-launcher" -u "$dir/orca-prefs" "${debug[@]}" >"$dir/orca.out" 2>&1 &
  orca_pid=$!
  pids+=($orca_pid)
  # Orca is up once it has registered for its events on the accessibility bus.
  for _ in $(seq 200); do
    [ -n "${ORCA_QUIET:-}" ] && { sleep 3; break; }
    grep -q "SPEECH OUTPUT" "$dir/orca.log" 2>/dev/null && break
    kill -0 "$orca_pid" 2>/dev/null || skip "Orca did not start: $(tail -5 "$dir/orca.out")"
    sleep 0.05
  done
}

start_wm() {
  mutter --x11 --replace --sm-disable >"$dir/mutter.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
}

spoken() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/../tests/orca/spoken.py" "$dir/orca.log"; }
