# Sourced by the scripts that run the game, or a program measured, beside the real Orca:
# the Orca tests and the reader benchmarks.
#   screen_reader_start   inside the caller's X server and session bus: the accessibility
#                         bus, a speech server that speaks into a null sound device, and an
#                         Orca with its debug log ($dir/orca.log), on the private folder
#                         $dir (home, runtime folder), in Russian (ru_RU.UTF-8, the Russian
#                         voice) as a Russian player runs them, and everything the program
#                         started from here on too. Orca starts through a copy of its
#                         launcher without its check for another Orca of the same user and
#                         by a name of its own, so it runs beside any other and no other
#                         waits for it. Their pids go to $pids; sets $orca_pid. With
#                         ORCA_QUIET set, Orca keeps no debug log; ORCA_HOOK is Python run
#                         in Orca as it starts. Calls skip REASON when something does not
#                         start.
#   start_mutter          a real window manager, as a player has one: mutter, waited for
#                         until it manages the screen (false when it ends before); its
#                         pid in $mutter_pid and $pids
#   game_beside_orca BIN  both of the above, then the game BIN in $dir as its current
#                         folder, its standard error in $dir/game.log; sets $game, first
#                         in $pids. Calls fail REASON when mutter does not start.

. "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

screen_reader_py=/usr/bin/python3
[ -x "$screen_reader_py" ] || screen_reader_py=python3

screen_reader_start() {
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
  local speechd=$!
  pids+=($speechd)
  wait_until "$speechd" test -S "$dir/run/speechd.sock" \
    || skip "the speech server did not start: $(cat "$dir/speechd.out")"
  # It may have gone into the background: its own pid file names it, to be stopped too.
  [ -s "$dir/run/speechd.pid" ] && pids+=("$(cat "$dir/run/speechd.pid")")

  # Orca 43 calls its check otherOrcas, Orca 48 other_orcas.
  local orig
  orig=$(command -v orca)
  sed -E -e 's/^([[:space:]]*)if (otherOrcas|other_orcas)\(\):/\1if False:/' \
    -e "s/setProcessName\('orca'\)/setProcessName('orca-own')/" "$orig" >"$dir/orca-launcher"
  cmp -s "$orig" "$dir/orca-launcher" \
    && echo "NOTE: no single-instance check found in $orig; it is started as it is" >&2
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
${ORCA_HOOK:-}
PY
  local debug=(--debug-file "$dir/orca.log")
  [ -n "${ORCA_QUIET:-}" ] && debug=()
  PYTHONPATH=$dir/orca-python "$screen_reader_py" "$dir/orca-launcher" -u "$dir/orca-prefs" "${debug[@]}" \
    >"$dir/orca.out" 2>&1 &
  orca_pid=$!
  pids+=($orca_pid)
  # Orca is ready once it listens to the accessibility bus's events; with its log, once it
  # has spoken its greeting.
  if [ -n "${ORCA_QUIET:-}" ]; then
    wait_until "$orca_pid" orca_listens || skip "Orca did not start: $(tail -5 "$dir/orca.out")"
  else
    wait_until "$orca_pid" grep -q "SPEECH OUTPUT" "$dir/orca.log" 2>/dev/null \
      || skip "Orca did not start: $(tail -5 "$dir/orca.out")"
  fi
}

# Whether a client has asked the accessibility registry for events: in a session of its
# own, only the screen reader does.
orca_listens() {
  local address
  address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress) \
    || return 1
  dbus-send --bus="${address//[[:space:]]/}" --print-reply --dest=org.a11y.atspi.Registry \
    /org/a11y/atspi/registry org.a11y.atspi.Registry.GetRegisteredEvents 2>/dev/null | grep -q 'string "'
}

# mutter manages the screen once the root window names its check window and it owns its
# display configuration's name on the session bus.
mutter_manages() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
    && dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.gnome.Mutter.DisplayConfig 2>/dev/null | grep -q 'boolean true'
}

start_mutter() {
  mutter_settings "$dir/mutter-config"
  GSETTINGS_BACKEND=keyfile XDG_CONFIG_HOME=$dir/mutter-config \
    mutter --x11 --replace --sm-disable >"$dir/mutter.log" 2>&1 &
  mutter_pid=$!
  pids+=($mutter_pid)
  wait_until "$mutter_pid" mutter_manages
}

game_beside_orca() {
  screen_reader_start
  start_mutter || fail "mutter did not take the screen: $(tail -5 "$dir/mutter.log")"
  cd "$dir" || exit 1
  QT_QPA_PLATFORM=xcb "$1" 2>"$dir/game.log" &
  game=$!
  pids=("$game" "${pids[@]}")
}
