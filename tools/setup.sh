# Sourced by ./run, ./test and .ci/run: installs the Debian packages the game needs, and
# only those that are missing. Needs root or sudo only when something is missing. Works on
# Debian 12 (bookworm) and Debian 13 (trixie): every name below exists on both, save the
# few chosen by release just after the lists.
sdvig_need_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  # sudo starts apt with a fresh environment (env_reset), so the setting that keeps
  # debconf from asking (tzdata's time zone, on Debian 13) is given on sudo's own command
  # line, which the default rule for the sudo group lets through; as root, env gives it
  # alike. The dpkg options answer a changed configuration file the same quiet way:
  # keep the one on the machine. A sudo that wants a password asks for it, and nothing
  # else asks.
  local as_root=(env)
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Need root (or sudo) to install: ${missing[*]}" >&2; return 1; }
    as_root=(sudo)
  fi
  # Another install on the machine holds apt's lock for a while: wait for it.
  local wait=(-o DPkg::Lock::Timeout=600)
  "${as_root[@]}" apt-get "${wait[@]}" update -qq
  "${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get "${wait[@]}" \
    -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold \
    install -y -qq --no-install-recommends "${missing[@]}"
}

SDVIG_BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev libpulse-dev libgl-dev
  libxcb1-dev fonts-comic-neue fonts-liberation fonts-dejavu-core)
# The test that plays in a real window, the fuzzers of the file readers, the tests beside
# a Wayland compositor with XWayland (Weston, and GNOME's mutter), the tests under KDE's
# KWin (as an X window manager, and as a Wayland compositor with XWayland; with Plasma's
# Breeze window decoration, without which KWin draws no frame), two small X window managers
# with task bars of their own (IceWM, Fluxbox), the checkers of the
# Debian package, the test that reads the game over the accessibility bus, the sound test on
# a real sound server (PulseAudio, and PipeWire with WirePlumber and its PulseAudio
# interface), the tests that make the system's calls fail under the records code, and the
# tests that play by ear with Orca under mutter, in a Russian locale made for them.
SDVIG_TEST_PACKAGES=(xvfb xauth xdotool imagemagick clang libclang-rt-dev
  weston mutter xwayland qt6-wayland x11-utils
  kwin-x11 kwin-wayland kwin-style-breeze icewm fluxbox
  dpkg-dev file lintian appstream desktop-file-utils
  at-spi2-core dbus-bin dbus-daemon python3-pyatspi
  pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber
  strace
  orca speech-dispatcher speech-dispatcher-espeak-ng locales)
# What .ci/run needs beside the tests: fresh Debian roots, and the install, remove and
# purge check of the package.
SDVIG_CI_PACKAGES=(mmdebstrap piuparts curl ca-certificates)

# Liberation Sans Narrow, the face of the dialogs' texts, is part of fonts-liberation on
# Debian 12; Debian 13 keeps it in a package of its own.
sdvig_release=$(. /etc/os-release 2>/dev/null && echo "${VERSION_ID:-}")
if [ "$sdvig_release" != 12 ]; then
  SDVIG_BUILD_PACKAGES+=(fonts-liberation-sans-narrow)
fi
unset sdvig_release
