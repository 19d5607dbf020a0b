#!/usr/bin/env bash
# Run inside a root where the game's package was installed: checks that the fonts the
# windows are laid out for came with it, starts the installed game under Xvfb, checks
# that its main window shows, opens the About window with F6 and checks that it shows
# too, and leaves pictures of both (X window dumps) in the given folder.
# Usage: check-installed.sh out-folder
set -uo pipefail
out=$1
if [ -z "${SDVIG_IN_XVFB:-}" ]; then
  SDVIG_IN_XVFB=1 exec xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$@"
fi
fail() { echo "FAIL: $*"; echo "--- the game said:"; cat "$work/game.log"; exit 1; }
window() { # title
  local id
  for _ in $(seq 400); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  return 1
}
# The faces the windows are laid out for come with the package's dependencies.
for face in "Liberation Sans Narrow" "Liberation Sans" "Comic Neue"; do
  fc-list : family | grep -qx "$face\(,.*\)\?" || { echo "FAIL: the package brought no $face"; exit 1; }
done
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work" || exit 1
/usr/games/sdvigayka >"$work/game.log" 2>&1 &
pid=$!
main=$(window "Сдвигайка") || fail "the installed game showed no main window"
sleep 0.5
xwd -silent -id "$main" >"$out/main.xwd" || fail "no picture of the main window"
xdotool windowfocus --sync "$main" 2>/dev/null
xdotool key F6
about=$(window "О программе") || fail "the About window did not open on F6"
sleep 0.5
xwd -silent -id "$about" >"$out/about.xwd" || fail "no picture of the About window"
kill -0 "$pid" || fail "the game ended"
echo "the installed game shows its main window and its About window"
