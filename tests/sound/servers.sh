# Sourced by the sound test and the wake-up benchmark: starts a sound server of their own
# with a null sink named "probe", on a private runtime folder, home and session bus, so
# that nothing else on the machine hears it or is heard by it, and stops it by its pids.
#
#   sound_setup WORKDIR       folders, environment; as root, everything runs as nobody
#   sound_start pulseaudio|pipewire
#                             0 when the server answers, 77 (with $sound_why) when a
#                             program it needs is not installed, 1 when a server did not
#                             come up or failed (with its last words in $sound_why)
#   sound_stop                stops every process started here
#   "${as[@]}" command        runs a command as the server's user
#
# After sound_setup, $sound_runtime and $sound_home are the folders the game must be given.

sound_pids=()
as=()
sound_why=

sound_setup() {
  sound_work=$1
  if [ "$(id -u)" -eq 0 ]; then
    # PulseAudio runs as root only in its system mode; as root the servers, the recorder
    # and the game all run as nobody, each in folders of that user.
    command -v setpriv >/dev/null || { sound_why="running as root and setpriv is missing"; return 77; }
    as=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
    chown nobody "$sound_work"
  fi
  sound_runtime=$sound_work/run
  sound_home=$sound_work/home
  # The pulse folder is made here, before any server or client: pipewire-pulse looks for
  # it and then makes it, and a pactl asking meanwhile whether the server is up makes it
  # in between, which pipewire-pulse takes as a failure to start ("File exists").
  "${as[@]}" mkdir -m 700 "$sound_runtime" "$sound_runtime/pulse" "$sound_home"
  # The clients here never start a server themselves: a PulseAudio that pactl spawned
  # while the server under test is still coming up would take its socket.
  "${as[@]}" mkdir -p "$sound_home/.config/pulse"
  echo "autospawn = no" | "${as[@]}" tee "$sound_home/.config/pulse/client.conf" >/dev/null
  export XDG_RUNTIME_DIR=$sound_runtime HOME=$sound_home XDG_CONFIG_HOME=$sound_home/.config
  export XDG_STATE_HOME=$sound_home/.local/state XDG_DATA_HOME=$sound_home/.local/share
  unset PULSE_SERVER PULSE_SINK PULSE_COOKIE PULSE_RUNTIME_PATH PULSE_CLIENTCONFIG
  unset PIPEWIRE_RUNTIME_DIR PIPEWIRE_REMOTE DBUS_SESSION_BUS_ADDRESS
  return 0
}

sound_bg() { # log command...: starts a process of the server's, remembers its pid
  local log=$1
  shift
  "${as[@]}" "$@" >>"$sound_work/$log" 2>&1 &
  sound_last=$!
  sound_pids+=("$sound_last")
}

# Whether a server still runs, and the last lines of its log, on one line.
sound_last_words() { # pid log
  local state=ended
  kill -0 "$1" 2>/dev/null && state="still running"
  echo "$state; its log ends: $(tail -4 "$sound_work/$2" 2>/dev/null | tr '\n' '|')"
}

# Waits while a process runs until a check holds: on a machine whose cores are all taken,
# a server without realtime priority can need many seconds to come up.
sound_until() { # pid check...
  local pid=$1
  shift
  until "$@"; do
    kill -0 "$pid" 2>/dev/null || { "$@"; return; }
    sleep 0.1
  done
}
sound_answers() { "${as[@]}" pactl info >/dev/null 2>&1; }
sound_has_probe() { "${as[@]}" pactl list short sinks 2>/dev/null | grep -q probe; }
sound_pw_has() { # type name: whether PipeWire lists an object of that type by that name
  "${as[@]}" pw-cli ls "$1" 2>/dev/null | grep -q "$2"
}

sound_start() {
  local rate=${sound_rate:-44100}
  for c in pactl parec paplay; do
    command -v $c >/dev/null || { sound_why="$c is not installed (package pulseaudio-utils)"; return 77; }
  done
  case $1 in
  pulseaudio)
    command -v pulseaudio >/dev/null || { sound_why="pulseaudio is not installed (package pulseaudio)"; return 77; }
    # No rewinds on the null sink: a rewind rewrites what the sink already rendered, but
    # its monitor has handed the old data to the recorder, so a sound that comes in then
    # is lost to the recording (not to a listener on a real device).
    sound_bg server.log pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=stderr \
      -L "module-null-sink sink_name=probe rate=$rate norewinds=1" -L "module-native-protocol-unix"
    sound_until "$sound_last" sound_answers || { sound_why="PulseAudio did not answer: $(sound_last_words "$sound_last" server.log)"; return 1; }
    ;;
  pipewire)
    local c
    for c in pipewire pw-cli wireplumber pipewire-pulse dbus-daemon; do
      command -v $c >/dev/null \
        || { sound_why="$c is not installed (packages pipewire, pipewire-bin, wireplumber, pipewire-pulse, dbus-daemon)"; return 77; }
    done
    # WirePlumber and PipeWire find each other and the desktop on the session bus: one of
    # their own.
    # A server started again after sound_stop finds the sockets of the last one: they
    # must not count as this one's.
    "${as[@]}" rm -f "$sound_runtime/bus" "$sound_runtime/pipewire-0" "$sound_runtime/pipewire-0-manager"
    sound_bg bus.log dbus-daemon --session --nofork --nopidfile --address="unix:path=$sound_runtime/bus"
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$sound_runtime/bus
    sound_until "$sound_last" test -S "$sound_runtime/bus" \
      || { sound_why="the session bus made no socket: $(sound_last_words "$sound_last" bus.log)"; return 1; }
    sound_bg server.log pipewire
    local pw=$sound_last
    sound_until "$pw" test -S "$sound_runtime/pipewire-0" \
      || { sound_why="PipeWire made no socket: $(sound_last_words "$pw" server.log)"; return 1; }
    # The socket comes before the server has loaded its modules: a null sink asked for
    # then is "Not supported". Ready once the factory that makes nodes is there.
    sound_until "$pw" sound_pw_has Factory 'factory.name = "adapter"' \
      || { sound_why="PipeWire never made its node factory ready: $(sound_last_words "$pw" server.log)"; return 1; }
    sound_bg session.log wireplumber
    local wp=$sound_last
    # The default sink is kept in the session manager's "default" metadata: until
    # WirePlumber has made it, pipewire-pulse answers set-default-sink "Not supported".
    sound_until "$wp" sound_pw_has Metadata 'metadata.name = "default"' \
      || { sound_why="WirePlumber never made its default metadata: $(sound_last_words "$wp" session.log)"; return 1; }
    sound_bg pulse.log pipewire-pulse
    local pulse=$sound_last
    sound_until "$pulse" sound_answers || { sound_why="pipewire-pulse did not answer: $(sound_last_words "$pulse" pulse.log)"; return 1; }
    kill -0 "$pw" 2>/dev/null || { sound_why="PipeWire ended under pipewire-pulse: $(sound_last_words "$pw" server.log)"; return 1; }
    "${as[@]}" pactl load-module module-null-sink sink_name=probe rate=$rate >/dev/null \
      || { sound_why="pipewire-pulse would not make a null sink"; return 1; }
    "${as[@]}" pactl set-default-sink probe \
      || { sound_why="pipewire-pulse would not make the null sink the default one"; return 1; }
    ;;
  *)
    sound_why="no such sound server: $1"
    return 1
    ;;
  esac
  # Waits until the sink is there for the players and the recorder.
  sound_until "$sound_last" sound_has_probe || { sound_why="the null sink did not appear"; return 1; }
}

sound_stop() {
  local p i
  # Last started first: the PulseAudio interface, the session manager, the server, the bus.
  for ((i = ${#sound_pids[@]} - 1; i >= 0; i--)); do
    p=${sound_pids[$i]}
    kill "$p" 2>/dev/null && wait "$p" 2>/dev/null
  done
  sound_pids=()
  unset DBUS_SESSION_BUS_ADDRESS
}
