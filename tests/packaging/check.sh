#!/usr/bin/env bash
# The Debian package as a distribution would judge it: cpack builds the .deb from the
# build folder, lintian must find no error and no warning, the AppStream metadata and
# the desktop entry in it must pass their validators, `cmake --install` must lay out the
# same files, and the desktop entry's own command, run from the unpacked package in a
# real X server, must put the game in the player's data folder (or keep it in the
# current folder, after one message, when that folder cannot be made).
# Usage: check.sh path/to/build-folder
set -uo pipefail
build=$(realpath "$1")

. "$(dirname "$0")/../support/desktop.sh"
in_own_desktop \
  || restart_in_own_desktop cpack dpkg-deb dpkg-shlibdeps file lintian appstreamcli desktop-file-validate xdotool -- "$@"

failed=0
fail() { echo "FAIL: $*"; failed=1; }
work=$(mktemp -d)
pid=
stop() { [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; pid=; }
trap 'stop; rm -rf "$work"' EXIT

# The package, built apart from the build folder's own output.
if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack did not build the package"
  exit 1
fi
deb=$(ls "$work"/out/*.deb)
echo "package: $(basename "$deb")"

# A build given no home page of its own (SDVIG_HOME_HOST left at the placeholder in the
# reserved example domain, which answers nowhere) names none, in the package and in its
# metadata. AppStream 1.0 (Debian 13) warns of a missing home page, and lintian passes its
# warning on; AppStream lets that one warning be taken as a note (an address that does not
# answer it never lets pass). Such a build may have that issue alone: appstreamcli runs in
# full below, with its network check.
homepage=$(dpkg-deb -f "$deb" Homepage)
validate=(--pedantic)
lintian_more=()
if [ -z "$homepage" ]; then
  echo "note: no home page is set (SDVIG_HOME_HOST), so the package and its metadata name none"
  if [ "$(appstreamcli --version | sed -n 's/^AppStream version: \([0-9]*\)\..*/\1/p')" -ge 1 ]; then
    validate+=(--override=url-homepage-missing=info)
    lintian_more=(--suppress-tags appstream-metadata-validation-failed)
  fi
fi

# lintian warns that it runs as root on a build machine's root account; that line is
# about the machine, not the package.
lintian --fail-on error,warning --pedantic --display-info --tag-display-limit 0 "${lintian_more[@]}" "$deb" \
  >"$work/lintian.log" 2>&1
status=$?
grep -v 'running with root privileges is not recommended' "$work/lintian.log"
[ "$status" = 0 ] || fail "lintian found errors or warnings (status $status)"

root=$work/root
dpkg-deb -x "$deb" "$root" || { echo "FAIL: the package does not unpack"; exit 1; }

for f in usr/games/sdvigayka usr/share/doc/sdvigayka/copyright usr/share/doc/sdvigayka/changelog.gz \
         usr/share/man/man6/sdvigayka.6.gz usr/share/man/ru/man6/sdvigayka.6.gz \
         usr/share/metainfo/example.sdvig.sdvigayka.metainfo.xml \
         usr/share/applications/example.sdvig.sdvigayka.desktop; do
  [ -f "$root/$f" ] || fail "the package lacks /$f"
done
# The program finds its sound module by a path relative to its own folder.
module=$(strings "$root/usr/games/sdvigayka" | grep -m1 'libsdvigayka-click\.so$')
[ -n "$module" ] && [ -f "$root/usr/games/$module" ] || fail "the sound module is not where the program looks for it ($module)"

# With the network check, as a distribution runs it: every address the metadata names
# must answer.
appstreamcli validate "${validate[@]}" "$root"/usr/share/metainfo/*.metainfo.xml || fail "appstreamcli validate"
# The tree check also finds the desktop entry that the metadata names as its launchable.
appstreamcli validate-tree "${validate[@]}" "$root" || fail "appstreamcli validate-tree"

# One version and one release everywhere: the package's, the program's own answer, the
# metadata's release and the manual pages name the version; the metadata's release and
# the manual pages bear the date of the changelog's newest entry.
version=$(dpkg-deb -f "$deb" Version)
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/games/sdvigayka" --version)" = "Сдвигайка $version" ] \
  || fail "the program says it is $("$root/usr/games/sdvigayka" --version), the package is $version"
changelog=$(zcat "$root/usr/share/doc/sdvigayka/changelog.gz")
[ "$(head -n 1 <<<"$changelog" | sed -n 's/^sdvigayka (\([^)]*\)).*/\1/p')" = "$version" ] \
  || fail "the changelog's newest entry is not for $version: $(head -n 1 <<<"$changelog")"
released=$(date -u -d "$(grep -m1 '^ -- ' <<<"$changelog" | sed 's/.*>  //')" +%F) \
  || fail "the changelog's newest entry has no date"
metainfo=$root/usr/share/metainfo/example.sdvig.sdvigayka.metainfo.xml
[ "$(sed -n 's|^ *<url type="homepage">\(.*\)</url>$|\1|p' "$metainfo")" = "$homepage" ] \
  || fail "the metadata's home page is not the package's ($homepage): $(grep '<url ' "$metainfo")"
grep -q "<release version=\"$version\" date=\"$released\"/>" "$metainfo" \
  || fail "the metadata's release is not $version of $released: $(grep '<release ' "$metainfo")"
for page in usr/share/man/man6/sdvigayka.6.gz usr/share/man/ru/man6/sdvigayka.6.gz; do
  th=$(zcat "$root/$page" | grep -m1 '^\.TH ')
  case "$th" in
    ".TH SDVIGAYKA 6 $released \"Сдвигайка $version\" "*) ;;
    *) fail "/$page is not of $version and $released: $th" ;;
  esac
done
desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop-file-validate"

# The same install rules serve both: what `cmake --install` lays out is what the package holds.
DESTDIR=$work/installed cmake --install "$build" --prefix /usr >/dev/null || fail "cmake --install"
(cd "$root" && find . ! -type d | sort) >"$work/package.list"
(cd "$work/installed" && find . ! -type d | sort) >"$work/install.list"
diff "$work/package.list" "$work/install.list" || fail "cmake --install and the package lay out different files"

# The desktop entry's command, as the menu would run it: no shell, no field codes.
desktop=$root/usr/share/applications/example.sdvig.sdvigayka.desktop
command=$(sed -n 's/^Exec=//p' "$desktop")
case "$command" in
  *%*|*sh\ -c*|*\;*|*\|*) fail "the desktop entry's Exec needs more than the program: $command" ;;
esac
read -r -a words <<<"$command"
[ -x "$root/usr/games/${words[0]}" ] || fail "Exec names ${words[0]}, which the package does not hold in /usr/games"

window() { # title-pattern
  local id
  titled() { id=$(xdotool search --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | tail -1); [ -n "$id" ]; }
  wait_until "$pid" titled "$1" && echo "$id"
}
launch() { # XDG_DATA_HOME (or "-" for unset)
  mkdir -p "$work/home" "$work/start"
  (
    cd "$work/start" || exit 1
    export HOME=$work/home PATH=$root/usr/games:$PATH
    if [ "$1" = - ]; then unset XDG_DATA_HOME; else export XDG_DATA_HOME=$1; fi
    exec "${words[@]}"
  ) 2>>"$work/game.log" &
  pid=$!
}
in_folder() { [ "$(readlink "/proc/$pid/cwd")" = "$1" ]; }

# First start from the menu: the data folder is made, the player's alone, and the game runs in it.
data=$work/home/.local/share/sdvigayka
launch -
window '^Сдвигайка$' >/dev/null || fail "first start: no main window"
in_folder "$data" || fail "first start: the game runs in $(readlink "/proc/$pid/cwd"), not $data"
[ "$(stat -c %a "$data" 2>/dev/null)" = 700 ] || fail "first start: $data has mode $(stat -c %a "$data" 2>/dev/null)"
stop
# Next start: the folder is there already, with the files the game left in it.
printf 'Vasya, 12\r\n' >"$data/best.pib"
launch -
window '^Сдвигайка$' >/dev/null || fail "second start: no main window"
in_folder "$data" || fail "second start: the game runs in $(readlink "/proc/$pid/cwd")"
[ "$(cat "$data/best.pib")" = $'Vasya, 12\r' ] || fail "second start: best.pib changed"
stop
# A data folder that cannot be made: one message, then the game in the current folder.
: >"$work/file"
launch "$work/file/share"
box=$(window '^Информация') || fail "no message about the folder that cannot be made"
if [ -n "$box" ]; then
  # A key sent while the box is still coming up is lost: it is pressed once the box has the
  # focus and the game has taken every event about it.
  xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box" 2>/dev/null
  until_idle "$pid" || fail "the game ended with the message open"
  xdotool key Return
  window '^Сдвигайка$' >/dev/null || fail "no main window after the message"
  in_folder "$work/start" || fail "after the message the game runs in $(readlink "/proc/$pid/cwd")"
fi
stop
[ -z "$(ls -A "$work/start")" ] || fail "the game left files in the folder it was started from: $(ls -A "$work/start")"

if [ "$failed" != 0 ]; then
  show_log "the game's standard error" "$work/game.log"
  exit 1
fi
echo "PASS: lintian, appstreamcli and desktop-file-validate are clean; the menu's command uses the data folder"
exit 0
