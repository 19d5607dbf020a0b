#!/usr/bin/env bash
# The options as a terminal meets them: --help and --version answer without any display
# (no DISPLAY, no WAYLAND_DISPLAY, no Qt platform), and a wrong option ends the program
# with status 2 and a word on standard error, before any window opens.
# Usage: terminal.sh path/to/sdvigayka version
set -uo pipefail
bin=$1
version=$2
failed=0
fail() { echo "FAIL: $*"; failed=1; }

bare() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$bin" "$@"; }

for option in --help -h; do
  out=$(bare "$option" 2>&1); status=$?
  [ "$status" = 0 ] || fail "$option without a display: status $status: $out"
  case "$out" in
    "Использование: sdvigayka [--data-folder]"*"--data-folder  хранить их в папке данных игрока"*"-v, --version"*) ;;
    *) fail "$option printed: $out" ;;
  esac
done
for option in --version -v; do
  out=$(bare "$option" 2>&1); status=$?
  [ "$status" = 0 ] || fail "$option without a display: status $status: $out"
  [ "$out" = "Сдвигайка $version" ] || fail "$option printed: $out"
done

# A wrong option is refused once Qt has taken its own: the offscreen platform stands in
# for a display, which such a start never gets to use.
wrong() { # expected-message arguments...
  local expected=$1; shift
  local err out status
  err=$(mktemp)
  out=$(QT_QPA_PLATFORM=offscreen timeout 20 "$bin" "$@" 2>"$err"); status=$?
  [ "$status" = 2 ] || fail "$*: status $status"
  [ -z "$out" ] || fail "$*: printed on standard output: $out"
  grep -qxF "sdvigayka: $expected" "$err" || fail "$*: standard error holds: $(cat "$err")"
  grep -qxF "Справка: sdvigayka --help" "$err" || fail "$*: no pointer to --help: $(cat "$err")"
  rm -f "$err"
}
wrong "неизвестный параметр «--data-folders»" --data-folders
wrong "неизвестный параметр «-x»" -platform offscreen -x
wrong "лишний аргумент «best.pib»" --data-folder best.pib
wrong "параметр «--data-folder» не принимает значения" --data-folder=/tmp

[ "$failed" = 0 ] && echo "PASS: --help and --version without a display, wrong options refused"
exit "$failed"
