#!/usr/bin/env bash
# The options as a terminal meets them: --help and --version answer without any display
# (no DISPLAY, no WAYLAND_DISPLAY, no Qt platform), and a wrong option ends the program
# with status 2 and a word on standard error, before any window opens, with a display
# or without one.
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

# A wrong option is refused the same with a display and without one: the offscreen
# platform stands in for a display, which such a start never gets to use; with none at
# all the options are read before anything asks for one. Qt's own options are stepped
# over either way.
wrong() { # expected-message arguments...
  local expected=$1; shift
  local err out status how
  err=$(mktemp)
  for how in offscreen "no display"; do
    if [ "$how" = offscreen ]; then
      out=$(QT_QPA_PLATFORM=offscreen timeout 20 "$bin" "$@" 2>"$err"); status=$?
    else
      out=$(bare "$@" 2>"$err"); status=$?
    fi
    [ "$status" = 2 ] || fail "$* ($how): status $status: $(cat "$err")"
    [ -z "$out" ] || fail "$* ($how): printed on standard output: $out"
    [ "$(wc -l <"$err")" = 2 ] || fail "$* ($how): more than the refusal on standard error: $(cat "$err")"
    grep -qxF "sdvigayka: $expected" "$err" || fail "$* ($how): standard error holds: $(cat "$err")"
    grep -qxF "Справка: sdvigayka --help" "$err" || fail "$* ($how): no pointer to --help: $(cat "$err")"
  done
  rm -f "$err"
}
wrong "неизвестный параметр «--data-folders»" --data-folders
wrong "неизвестный параметр «-x»" -platform offscreen -x
wrong "лишний аргумент «best.pib»" --data-folder best.pib
wrong "параметр «--data-folder» не принимает значения" --data-folder=/tmp
wrong "параметр «--data-folder» не принимает значения" --data-folder=x
wrong "неизвестный параметр «--nope»" -style fusion -stylesheet=none.qss -reverse --nope
wrong "неизвестный параметр «-nope»" -nope=1
wrong "неизвестный параметр «-reverse»" -reverse=1

[ "$failed" = 0 ] && echo "PASS: --help and --version without a display, wrong options refused"
exit "$failed"
