# Sourced by ./run and ./test: installs the Debian packages the game needs, and only
# those that are missing. Needs root or sudo only when something is missing.
sdvig_need_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Need root (or sudo) to install: ${missing[*]}" >&2; return 1; }
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

SDVIG_BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev libpulse-dev libgl-dev
  fonts-comic-neue fonts-liberation fonts-dejavu-core)
# The test that plays in a real window, the fuzzers of the file readers, the test beside
# a Wayland compositor with XWayland, the checkers of the Debian package, the test
# that reads the game over the accessibility bus, and the sound test on a real sound server
# (PulseAudio, and PipeWire with WirePlumber and its PulseAudio interface).
SDVIG_TEST_PACKAGES=(xvfb xauth xdotool imagemagick clang libclang-rt-14-dev
  weston xwayland qt6-wayland x11-utils
  dpkg-dev file lintian appstream desktop-file-utils
  at-spi2-core dbus-bin dbus-daemon python3-pyatspi
  pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber)
