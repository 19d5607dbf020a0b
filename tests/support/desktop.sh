# Sourced by the script tests that start parts of a desktop of their own.
#   stop_pid PID          asks a process to end, waits up to 5 s, then ends it hard
#   start_a11y_bus DIR    starts the accessibility bus on the session bus in use, adds its
#                         pid to $pids and waits until it answers; skips the test (calls
#                         skip) when it does not come up

a11y_launcher=/usr/libexec/at-spi-bus-launcher

stop_pid() {
  kill "$1" 2>/dev/null
  for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}

start_a11y_bus() {
  "$a11y_launcher" --launch-immediately >"$1/bus.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 \
      && return 0
    sleep 0.05
  done
  skip "the accessibility bus did not start: $(cat "$1/bus.log")"
}
