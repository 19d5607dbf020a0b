#!/usr/bin/env bash
# The options as a terminal meets them: --help and --version answer without any display
# (no DISPLAY, no WAYLAND_DISPLAY, no Qt platform), and fail with status 1 and a word on
# standard error when their answer cannot be written; a wrong option ends the program
# with status 2 and a word on standard error, before any window opens, with a display
# or without one; a start with no display to open ends with status 1 and one line in
# Russian, not Qt's abort.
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
    "Использование: sdvigayka [--data-folder]"*"--data-folder  хранить их в папке данных игрока"*"-v, --version"*"Код возврата: 0"*) ;;
    *) fail "$option printed: $out" ;;
  esac
done
for option in --version -v; do
  out=$(bare "$option" 2>&1); status=$?
  [ "$status" = 0 ] || fail "$option without a display: status $status: $out"
  [ "$out" = "Сдвигайка $version" ] || fail "$option printed: $out"
done

# An answer that cannot be written is a failure: a full disk, a closed output.
unwritten() { # option what where
  local err status
  err=$(mktemp)
  if [ "$3" = full ]; then bare "$1" >/dev/full 2>"$err"; status=$?
  else bare "$1" >&- 2>"$err"; status=$?; fi
  [ "$status" = 1 ] || fail "$1 to $3 output: status $status: $(cat "$err")"
  [ "$(wc -l <"$err")" = 1 ] && grep -q "^sdvigayka: не удалось вывести $2: ." "$err" \
    || fail "$1 to $3 output: standard error holds: $(cat "$err")"
  rm -f "$err"
}
for where in full closed; do
  unwritten --help справку "$where"
  unwritten -h справку "$where"
  unwritten --version версию "$where"
done

# No display to open, whichever way Qt was to find one: one line in Russian that says
# what it was given, status 1, nothing on standard output.
nodisplay() { # expected-line environment... -- arguments...
  local expected=$1; shift
  local vars=() err out status
  while [ "$1" != -- ]; do vars+=("$1"); shift; done
  shift
  err=$(mktemp)
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${vars[@]}" timeout 20 "$bin" "$@" 2>"$err"); status=$?
  [ "$status" = 1 ] || fail "no display (${vars[*]} $*): status $status: $(cat "$err")"
  [ -z "$out" ] || fail "no display (${vars[*]} $*): printed on standard output: $out"
  [ "$(cat "$err")" = "$expected" ] || fail "no display (${vars[*]} $*): standard error holds: $(cat "$err")"
  rm -f "$err"
}
nodisplay "sdvigayka: нет дисплея: не заданы ни DISPLAY, ни WAYLAND_DISPLAY" --
nodisplay "sdvigayka: нет дисплея: не заданы ни DISPLAY, ни WAYLAND_DISPLAY" -- --data-folder
nodisplay "sdvigayka: не удалось открыть дисплей (DISPLAY=/nonexistent/x11:0)" DISPLAY=/nonexistent/x11:0 --
nodisplay "sdvigayka: не удалось открыть дисплей (-platform xcb, DISPLAY=/nonexistent/x11:0)" \
  DISPLAY=/nonexistent/x11:0 -- -platform xcb
nodisplay "sdvigayka: не удалось открыть дисплей (WAYLAND_DISPLAY=/nonexistent/wayland-0, QT_QPA_PLATFORM=wayland)" \
  WAYLAND_DISPLAY=/nonexistent/wayland-0 QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=/tmp --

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

[ "$failed" = 0 ] && echo "PASS: --help and --version without a display and to an output that takes nothing, wrong options refused, no display said in one line"
exit "$failed"
