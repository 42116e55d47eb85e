#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs to build and play a lesson; with
# --tests, also the ones only the tests use (scripts/test.sh asks for them).
#   bash scripts/install-deps.sh [--tests]
# Packages already present are skipped, so a second run costs nothing.
set -euo pipefail

with_tests=0
case "${1:-}" in
  "") ;;
  --tests) with_tests=1 ;;
  *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
esac

# To build and play. The configuration needs GoogleTest even to build the player alone, and
# zlib for the test programs that write pictures; openssl checks the Flash emulator's package;
# ffmpeg encodes the demo's MP3 sound and film.
BUILD_PACKAGES=(
  build-essential cmake ninja-build pkgconf ccache
  libgtest-dev libgmock-dev zlib1g-dev
  qt6-base-dev qt6-multimedia-dev qt6-serialport-dev qt6-charts-dev qt6-speech-dev
  qt6-svg-dev qt6-webengine-dev libgl-dev libxcb1-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  gstreamer1.0-plugins-ugly gstreamer1.0-plugins-bad fluid-soundfont-gm libfluidsynth-dev
  libsqlcipher-dev sqlcipher mdbtools mdbtools-dev libicu-dev
  libespeak-ng-dev libpocketsphinx-dev pocketsphinx-en-us
  libcurl4-openssl-dev fonts-dejavu-core fonts-tlwg-loma-ttf openssl
  ffmpeg
)
# The libraries the player opens at their first use rather than links (downloads, voice
# commands, speech, MIDI, and Qt Multimedia with its GStreamer plugin, which its library
# libtrovomidia.so links): their -dev packages above give the headers, and these must be
# there when the player runs; and Qt's translations, which put Qt's own dialogs in Portuguese.
RUNTIME_PACKAGES=(libcurl4 libpocketsphinx3 libsphinxbase3 libespeak-ng1 espeak-ng-data libfluidsynth3
  libqt6multimedia6 qt6-translations-l10n)
# Only for the tests: the benchmarks' library, a virtual display with its tools to drive,
# grab and ask it (xvfb, xauth, xdotool, imagemagick, x11-utils), a debugger that the start
# soak runs the player under (gdb), the PDF readers of the printed pages
# (poppler-utils), the sound tools that make and check recordings (espeak-ng's program, sox,
# pulseaudio-utils), pseudo-terminal pairs for the serial port (socat), and the word processor
# that opens the documents the text editor saves (libreoffice-writer-nogui); PulseAudio's
# null sink stands in for a sound card.
TEST_PACKAGES=(libbenchmark-dev xvfb xauth xdotool imagemagick x11-utils gdb poppler-utils espeak-ng sox pulseaudio-utils
  socat libreoffice-writer-nogui)
TEST_NO_RECOMMENDS_PACKAGES=(pulseaudio)

missing() {
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || echo "$pkg"
  done
}

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

wanted=("${BUILD_PACKAGES[@]}" "${RUNTIME_PACKAGES[@]}")
wanted_nr=()
if [ "$with_tests" -eq 1 ]; then
  wanted+=("${TEST_PACKAGES[@]}")
  wanted_nr+=("${TEST_NO_RECOMMENDS_PACKAGES[@]}")
fi
want=($(missing "${wanted[@]}"))
# Node.js with npm installs Ruffle, the Flash Player emulator (scripts/install-ruffle.sh).
# A Node.js that already brings its own npm is kept as it is.
if ! command -v npm >/dev/null 2>&1; then
  want+=(nodejs npm)
fi
want_nr=($(missing "${wanted_nr[@]}"))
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
