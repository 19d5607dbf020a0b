# Sourced by the script tests that start parts of a desktop of their own.
#   in_own_desktop        true when the script runs inside the X server that
#                         restart_in_own_desktop made for it
#   restart_in_own_desktop [--bus] [command...] -- script-arguments...
#                         skips the test when Xvfb, xauth, or with --bus dbus-run-session,
#                         or one of the commands named is missing; else runs the script
#                         again with the same arguments inside an X server of its own (a
#                         1024 x 768 screen of 24 bits, for this user alone) and, with
#                         --bus, a session bus of its own; then stops the server and ends
#                         with the script's status. Never returns.
#   show_log WHAT FILE    prints what a program wrote (the game's standard error), to
#                         follow a failure
#   stop_pid PID          asks a process to end, waits up to 5 s, then ends it hard
#   wait_until PID COMMAND...
#                         runs COMMAND (in this shell, so what it sets stays set) until it
#                         succeeds, for as long as process PID lives: a loaded machine, even
#                         one core shared by many tests, only makes the wait longer. False
#                         once PID has ended and COMMAND still fails; a part that hangs
#                         alive is ended by the test's own time limit (ctest's)
#   start_a11y_bus DIR    starts the accessibility bus on the session bus in use, adds its
#                         pid to $pids and waits until it answers; fails the test when the
#                         bus goes or does not answer
#   russian DIR           makes the ru_RU.UTF-8 locale in DIR/locale (the system's locales
#                         stay as they are) and runs what follows in it, as a Russian player
#                         runs the desktop; false when it cannot be made (localedef's
#                         words in DIR/localedef.out)
#   skip REASON           ends the test as skipped (status 77), unless the script has its own
#   developer_start PID CODE
#                         starts the clock on the ordered board of the game PID through
#                         real key presses: the developer code CODE, then "Начать игру"
#                         from the developer menu. Each key waits for the menu it opens or
#                         closes, never for a time; false, saying which, when a menu does
#                         not come or go.
#   developer_win PID CODE
#                         developer_start, then Down and Up (tile 12 out and home again):
#                         a game played to its end. What the end opens is the caller's to
#                         wait for.
#   until_idle PID        waits until the game PID has taken every event its X server sent
#                         it (keys typed into it among them): nothing unread on its
#                         connections and every thread of it asleep, seen twice in a row;
#                         false once the game has ended
#   mutter_settings DIR   makes DIR a configuration folder for mutter alone, with the
#                         audible bell off; mutter is then started with
#                         GSETTINGS_BACKEND=keyfile XDG_CONFIG_HOME=DIR (see there why)
#   keep_cores_busy       a player's machine busy with something else: two programs per
#                         core that only count, their pids added to $hogs; each looks a few
#                         times a second whether the script is still there, so that it
#                         stops by itself however the script ends (one that asks the
#                         kernel all the time loads the machine in another way: every
#                         client of a sound server loses sounds then)

a11y_launcher=/usr/libexec/at-spi-bus-launcher

declare -F skip >/dev/null || skip() { echo "SKIP: $*"; exit 77; }

in_own_desktop() { [ -n "${SDVIG_IN_DESKTOP:-}" ]; }

# The game's windows on the screen, of any caption (an open menu is one).
shown_windows() { xdotool search --onlyvisible --pid "$1" 2>/dev/null; }
# Waits until the game shows a window other than those given, and prints it.
new_window() { # pid known-windows...
  local pid=$1 id
  shift
  other_shown() { id=$(shown_windows "$pid" | grep -vxF "$(printf '%s\n' "$@")" | tail -1); [ -n "$id" ]; }
  wait_until "$pid" other_shown "$@" && echo "$id"
}
until_shown() { # pid count
  shown_count() { [ "$(shown_windows "$1" | wc -l)" -eq "$2" ]; }
  wait_until "$1" shown_count "$1" "$2"
}

developer_start() {
  local pid=$1 code=$2 main file developer
  main=$(xdotool search --onlyvisible --pid "$pid" --name '^Сдвигайка$' 2>/dev/null | head -1)
  [ -n "$main" ] || { echo "developer_start: no main window" >&2; return 1; }
  xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
  # A menu left open by a game that did not come to its end closes first.
  xdotool key Escape Escape
  until_shown "$pid" 1 || { echo "developer_start: a window is still open over the main window" >&2; return 1; }
  xdotool type --delay 30 "$code"
  # F10 opens "Файл" as Alt and its letter Ф do; but xdotool can give a letter the
  # keyboard lacks only for a moment, which a slow game can miss.
  xdotool key F10
  file=$(new_window "$pid" "$main") || { echo "developer_start: F10 opened no menu" >&2; return 1; }
  # Left of "Файл" stands the developer menu the code has shown, the last on the bar.
  xdotool key Left
  developer=$(new_window "$pid" "$main" "$file") || { echo "developer_start: Left opened no other menu" >&2; return 1; }
  xdotool key Down Return
  until_shown "$pid" 1 || { echo "developer_start: the developer menu did not close" >&2; return 1; }
}
developer_win() { developer_start "$@" && xdotool key Down Up; }

idle_once() { # pid
  local queued t state
  queued=$(ss -xpH 2>/dev/null | awk -v p="pid=$1," 'index($0, p) { q += $3 } END { print q + 0 }')
  [ "$queued" = 0 ] || return 1
  for t in /proc/"$1"/task/*/stat; do
    state=$(sed 's/^.*) //' "$t" 2>/dev/null | cut -d' ' -f1)
    [ "$state" = S ] || return 1
  done
}
until_idle() { # pid
  local seen=0
  idle_twice() {
    if idle_once "$1"; then seen=$((seen + 1)); else seen=0; fi
    [ "$seen" -ge 2 ]
  }
  wait_until "$1" idle_twice "$1"
}

# mutter 43 plays the X bell (the game's beep when the developer code is typed) on a thread
# of its own, which reads the sound's request again once libcanberra has taken it; when
# the sound ends first, as it can on a loaded core, libcanberra has freed the request,
# and mutter dies in g_cancellable_connect. With the bell silent, as a player sets it
# ("alert sound" off), mutter plays nothing. Its settings come from a file of the test's
# own, so no player's settings are read or changed.
mutter_settings() { # folder
  mkdir -p "$1/glib-2.0/settings"
  printf '[org/gnome/desktop/wm/preferences]\naudible-bell=false\n' >"$1/glib-2.0/settings/keyfile"
}

keep_cores_busy() {
  local script=$$ _
  for _ in $(seq $(($(nproc) * 2))); do
    (while kill -0 "$script" 2>/dev/null; do for ((i = 0; i < 200000; i++)); do :; done; done) &
    hogs+=($!)
  done
  echo "every core busy: $(nproc) cores, ${#hogs[@]} programs"
}

restart_in_own_desktop() {
  local bus= tool missing=()
  local tools=(Xvfb xauth)
  if [ "${1:-}" = --bus ]; then bus=1; tools+=(dbus-run-session); shift; fi
  while [ $# -gt 0 ] && [ "$1" != -- ]; do tools+=("$1"); shift; done
  shift
  for tool in "${tools[@]}"; do command -v "$tool" >/dev/null || missing+=("$tool"); done
  [ ${#missing[@]} -eq 0 ] || skip "no desktop of its own can be had here (missing: ${missing[*]})"

  # Xvfb picks a display number no other server holds and tells it once it takes
  # connections: two tests starting at once never race for one number, and nothing
  # talks to the server before it is ready. Only this user's programs are let in.
  local x_dir cookie display x_pid status
  x_dir=$(mktemp -d)
  cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
  : >"$x_dir/server"
  : >"$x_dir/auth"
  xauth -q -f "$x_dir/server" add :0 MIT-MAGIC-COOKIE-1 "$cookie"
  Xvfb -displayfd 3 -auth "$x_dir/server" -nolisten tcp -noreset -screen 0 1024x768x24 \
    3>"$x_dir/display" >"$x_dir/xvfb.log" 2>&1 &
  x_pid=$!
  trap 'kill "$x_pid" 2>/dev/null; wait "$x_pid" 2>/dev/null; rm -rf "$x_dir"' EXIT
  until grep -q '^[0-9][0-9]*$' "$x_dir/display" 2>/dev/null; do
    if ! kill -0 "$x_pid" 2>/dev/null; then
      echo "FAIL: the X server did not start:"
      cat "$x_dir/xvfb.log"
      exit 1
    fi
    sleep 0.02
  done
  display=:$(cat "$x_dir/display")
  xauth -q -f "$x_dir/auth" add "$display" MIT-MAGIC-COOKIE-1 "$cookie"
  if [ -n "$bus" ]; then
    SDVIG_IN_DESKTOP=1 DISPLAY=$display XAUTHORITY=$x_dir/auth dbus-run-session -- "$BASH" "$(realpath "$0")" "$@"
  else
    SDVIG_IN_DESKTOP=1 DISPLAY=$display XAUTHORITY=$x_dir/auth "$BASH" "$(realpath "$0")" "$@"
  fi
  status=$?
  exit "$status"
}

show_log() { # what file
  if [ -s "$2" ]; then
    echo "--- $1:"
    cat "$2"
    echo "--- (end of $1)"
  else
    echo "--- $1: nothing"
  fi
}

wait_until() {
  local pid=$1
  shift
  until "$@"; do
    kill -0 "$pid" 2>/dev/null || { "$@"; return; }
    sleep 0.05
  done
}

stop_pid() {
  kill "$1" 2>/dev/null
  for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}

russian() {
  mkdir -p "$1/locale"
  localedef -i ru_RU -f UTF-8 "$1/locale/ru_RU.UTF-8" >"$1/localedef.out" 2>&1 || return 1
  export LOCPATH=$1/locale
  export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 LANGUAGE=ru
}

# The launcher answers once the bus it starts has given its address. It is waited for as
# long as it runs.
start_a11y_bus() {
  "$a11y_launcher" --launch-immediately >"$1/bus.log" 2>&1 &
  local launcher_pid=$!
  pids+=("$launcher_pid")
  a11y_bus_answers() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
  }
  wait_until "$launcher_pid" a11y_bus_answers && return 0
  echo "FAIL: the accessibility bus did not start:"
  cat "$1/bus.log"
  exit 1
}
