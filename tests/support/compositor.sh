# Sourced, after desktop.sh, by the script tests that play the game under a window manager
# or Wayland compositor of their own, each in a private runtime folder and stopped again
# by pid however the test ends.
#   compositor_folders    makes $work, the test's folder, with $runtime (the runtime folder
#                         the compositor and the game share, for this user alone) and
#                         $work/play (the game's current folder), and sets the trap that
#                         stops the game and the compositor and takes the folder away
#   start_compositor weston|mutter|kwin_x11|kwin_wayland|icewm|fluxbox
#                         starts it (mutter and KWin inside a session bus of their own, as
#                         their sessions run them; kwin_x11, icewm and fluxbox on the X server in
#                         use) and
#                         waits until a window manager runs on its X display; exports
#                         DISPLAY, and XAUTHORITY where it makes one, and sets $wayland to
#                         its Wayland display. Where it does not start, shows its log and
#                         calls $not_started (skip unless the test sets it) with the reason.
#   start_game [VAR=value...]
#                         starts the game ($bin) in $work/play with the compositor's
#                         displays and runtime folder, no platform chosen, the variables
#                         given on top; its pid in $game, what it says in $work/game.log
#   fail REASON           fails the test, with the last words of the game
# The tests' waits go on while the part they wait for lives (wait_until, desktop.sh).

compositor=
game=
wayland=

compositor_folders() {
  work=$(mktemp -d)
  runtime=$work/runtime
  mkdir -m 700 "$runtime" "$work/play"
  trap compositor_cleanup EXIT
}

compositor_cleanup() {
  [ -n "$game" ] && stop_pid "$game"
  if [ -n "$compositor" ]; then
    # What it started (XWayland, its helpers; a session bus's compositor) goes with it.
    local children
    children=$(cat /proc/"$compositor"/task/*/children 2>/dev/null)
    for p in $children; do
      local grandchildren
      grandchildren=$(cat /proc/"$p"/task/*/children 2>/dev/null)
      stop_pid "$p"
      for q in $grandchildren; do stop_pid "$q"; done
    done
    stop_pid "$compositor"
  fi
  [ -s "$work/started.pid" ] && stop_pid "$(cat "$work/started.pid")"
  rm -rf "$work"
}

fail() {
  echo "FAIL: $*"
  echo "--- the game said:"; tail -n 20 "$work/game.log" 2>/dev/null
  exit 1
}

# The window manager is up when the root window names its check window.
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

compositor_failed() { # what log
  tail -n 15 "$2" 2>/dev/null
  "${not_started:-skip}" "$1 did not start here (see its log above)"
}

start_compositor() {
  local log=$work/compositor.log
  case $1 in
  weston)
    env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" \
      weston --backend=headless-backend.so --xwayland --no-config --idle-time=0 \
      --socket=sdvig-test --log="$log" >"$work/compositor.out" 2>&1 &
    compositor=$!
    weston_up() {
      DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9][0-9]*\).*/\1/p' "$log" 2>/dev/null | head -n 1)
      [ -S "$runtime/sdvig-test" ] && [ -n "$DISPLAY" ]
    }
    wait_until "$compositor" weston_up || compositor_failed "Weston with XWayland" "$log"
    export DISPLAY
    wayland=sdvig-test
    ;;
  mutter)
    mutter_settings "$work/mutter-config"
    env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$runtime" \
      GSETTINGS_BACKEND=keyfile XDG_CONFIG_HOME="$work/mutter-config" \
      dbus-run-session -- mutter --headless --virtual-monitor 1280x1024 --wayland >"$log" 2>&1 &
    compositor=$!
    mutter_up() {
      DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9][0-9]*\).*/\1/p' "$log" | head -n 1)
      XAUTHORITY=$(ls "$runtime"/.mutter-Xwaylandauth.* 2>/dev/null | head -n 1)
      [ -n "$DISPLAY" ] && [ -n "$XAUTHORITY" ] && DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY wm_up
    }
    wait_until "$compositor" mutter_up || compositor_failed "mutter with XWayland" "$log"
    export DISPLAY XAUTHORITY
    wayland=$(sed -n "s/.*Using Wayland display name '\([^']*\)'.*/\1/p" "$log" | head -n 1)
    ;;
  kwin_x11)
    env -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$runtime" \
      dbus-run-session -- kwin_x11 >"$log" 2>&1 &
    compositor=$!
    wait_until "$compositor" wm_up || compositor_failed kwin_x11 "$log"
    ;;
  icewm | fluxbox)
    "$1" >"$log" 2>&1 &
    compositor=$!
    # Up once its task bar has taken its strip: the manager names itself first and tells
    # the free area a moment later, and a game started in between is centred on the whole
    # screen.
    desktop_up() { wm_up && xprop -root _NET_WORKAREA 2>/dev/null | grep -q '='; }
    wait_until "$compositor" desktop_up || compositor_failed "$1" "$log"
    ;;
  kwin_wayland)
    # kwin_wayland is installed with a file capability (to raise its limits) that a
    # container's bounding set may not allow, and then it cannot be started at all; a copy
    # without it runs the same.
    cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
    # KWin starts the program given once XWayland is up, with the displays in its
    # environment: it writes them down for this script, and its pid, as KWin leaves it
    # behind when it ends.
    printf '#!/bin/sh\necho $$ >"%s/started.pid"\nenv | grep -E "^(DISPLAY|XAUTHORITY|WAYLAND_DISPLAY)=" >"%s/displays.tmp"\nmv "%s/displays.tmp" "%s/displays"\nexec sleep infinity\n' \
      "$work" "$work" "$work" "$work" >"$work/started.sh"
    chmod +x "$work/started.sh"
    env -u DISPLAY -u XAUTHORITY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$runtime" \
      dbus-run-session -- "$work/kwin_wayland" --virtual --width 1280 --height 1024 --xwayland \
      --socket sdvigayka-kwin "$work/started.sh" >"$log" 2>&1 &
    compositor=$!
    wait_until "$compositor" test -s "$work/displays" || compositor_failed "kwin_wayland with XWayland" "$log"
    DISPLAY=$(sed -n 's/^DISPLAY=//p' "$work/displays")
    XAUTHORITY=$(sed -n 's/^XAUTHORITY=//p' "$work/displays")
    wayland=$(sed -n 's/^WAYLAND_DISPLAY=//p' "$work/displays")
    export DISPLAY XAUTHORITY
    [ -n "$XAUTHORITY" ] || unset XAUTHORITY
    wait_until "$compositor" wm_up || compositor_failed "a window manager on kwin_wayland's XWayland" "$log"
    ;;
  esac
  echo "$1 is up: ${wayland:+Wayland display $wayland, }X display $DISPLAY"
}

start_game() {
  : >"$work/game.log"
  ( cd "$work/play" && exec env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" ${wayland:+WAYLAND_DISPLAY="$wayland"} \
      "$@" "$bin" ) >"$work/game.log" 2>&1 &
  game=$!
}
