#!/usr/bin/env bash
# Sourced by the benchmarks that run a program beside the real Orca. Inside an X server
# and a session bus of the caller's (xvfb-run, dbus-run-session), reader_start starts the
# accessibility bus, a speech server and an Orca of the benchmark's own on the private
# folder $dir, in Russian, as the Orca tests do (screen_reader_start of
# tests/support/screenreader.sh; ORCA_QUIET and ORCA_HOOK as it says), and so the program
# measured runs in Russian too: Orca's role words are Russian then, as the player hears
# them. start_wm starts mutter; reader_stop stops everything by pid.

. "$(dirname "${BASH_SOURCE[0]}")/../tests/support/screenreader.sh"

pids=()
reader_stop() {
  local p
  # A process stopped hard ends with a failure: that is no reason to leave the rest.
  set +e
  for p in "${pids[@]}"; do stop_pid "$p"; done
  pids=()
}
skip() { echo "cannot measure: $*" >&2; exit 1; }

reader_start() { screen_reader_start; }
start_wm() { start_mutter || true; }

spoken() { "$screen_reader_py" "$(dirname "${BASH_SOURCE[0]}")/../tests/orca/spoken.py" "$dir/orca.log"; }
