#!/bin/sh
# Runs a test program whose tests need an X display (ctest's command for trovo_x11_test):
#   sh cmake/x11-test.sh PROGRAM [ARGUMENT...]
# xvfb-run is looked for each time, so that a build configured before the virtual display
# was installed (scripts/install-deps.sh --tests) runs its tests on one afterwards. With it,
# the program runs on a virtual X display (1024x768, 24 bits, no key repeat: a key that a
# loaded machine lets go late is still one key) on Qt's xcb platform; without it,
# offscreen, where such tests skip (and fail when CI=true).
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "x11-test.sh: xvfb-run is missing (package xvfb): running offscreen, where the tests that need an X display skip" >&2
  # Offscreen for the program and the programs it starts, whatever display the caller had.
  QT_QPA_PLATFORM=offscreen
  export QT_QPA_PLATFORM
  unset DISPLAY WAYLAND_DISPLAY
  exec "$@"
fi
# The display's key in a folder of our own, removed here once the program is done (xvfb-run
# leaves its X server running when it fails to remove a folder of its own).
pasta=$(mktemp -d "${TMPDIR:-/tmp}/trovo-x11.XXXXXX") || exit 1
trap 'rm -rf "$pasta"' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
QT_QPA_PLATFORM=xcb
export QT_QPA_PLATFORM
xvfb-run -a -f "$pasta/Xauthority" -s "-screen 0 1024x768x24 -r" "$@"
