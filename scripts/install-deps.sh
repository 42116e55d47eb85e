#!/usr/bin/env bash
# Installs every Debian 12 package the project needs to build, run and test.
# Packages already present are skipped, so a second run costs nothing.
set -euo pipefail

BUILD_PACKAGES=(
  build-essential cmake ninja-build pkgconf ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-multimedia-dev qt6-serialport-dev qt6-charts-dev qt6-speech-dev
  qt6-svg-dev qt6-webengine-dev libgl-dev libxcb1-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  gstreamer1.0-plugins-ugly gstreamer1.0-plugins-bad fluid-soundfont-gm libfluidsynth-dev
  libsqlcipher-dev sqlcipher mdbtools mdbtools-dev
  libespeak-ng-dev libpocketsphinx-dev pocketsphinx-en-us
  libcurl4-openssl-dev xvfb xauth socat fonts-dejavu-core openssl
)
# The libraries the player opens at their first use rather than links (downloads, voice
# commands, speech, MIDI, and Qt Multimedia with its GStreamer plugin, which its library
# libtrovomidia.so links): their -dev packages above give the headers, and these must be
# there when the player runs; and Qt's translations, which put Qt's own dialogs in Portuguese.
RUNTIME_PACKAGES=(libcurl4 libpocketsphinx3 libsphinxbase3 libespeak-ng1 espeak-ng-data libfluidsynth3
  libqt6multimedia6 qt6-translations-l10n)
# libreoffice-writer-nogui opens the documents the text editor saves (a test converts one).
TEST_PACKAGES=(imagemagick poppler-utils espeak-ng sox ffmpeg xdotool pulseaudio-utils libreoffice-writer-nogui)
NO_RECOMMENDS_PACKAGES=(pulseaudio)

missing() {
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || echo "$pkg"
  done
}

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

want=($(missing "${BUILD_PACKAGES[@]}" "${RUNTIME_PACKAGES[@]}" "${TEST_PACKAGES[@]}"))
# Node.js with npm installs Ruffle, the Flash Player emulator (scripts/install-ruffle.sh).
# A Node.js that already brings its own npm is kept as it is.
if ! command -v npm >/dev/null 2>&1; then
  want+=(nodejs npm)
fi
want_nr=($(missing "${NO_RECOMMENDS_PACKAGES[@]}"))
if [ ${#want[@]} -eq 0 ] && [ ${#want_nr[@]} -eq 0 ]; then
  exit 0
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
if [ ${#want[@]} -gt 0 ]; then
  $SUDO apt-get install -y -q "${want[@]}"
fi
if [ ${#want_nr[@]} -gt 0 ]; then
  $SUDO apt-get install -y -q --no-install-recommends "${want_nr[@]}"
fi
