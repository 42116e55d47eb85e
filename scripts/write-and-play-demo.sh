#!/usr/bin/env bash
# Writes the demo project into FOLDER with the built generator and plays it full-screen with
# the built player (the second half of scripts/play-demo.sh, for a build that is ready):
#   bash scripts/write-and-play-demo.sh BUILD FOLDER
# The player needs a display: without one (no DISPLAY or WAYLAND_DISPLAY, and no
# QT_QPA_PLATFORM chosen) the demo is written and the script says how to play it from a
# desktop session, then exits with status 1.
set -euo pipefail
if [ $# -ne 2 ] || [ -z "$1" ] || [ -z "$2" ]; then
  echo "usage: $0 BUILD FOLDER" >&2
  exit 2
fi
build=$1
demo=$2

"$build/demo/trovo_demo" "$demo"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "The player needs a display (an X11 or Wayland desktop session), and none is set." >&2
  echo "The demo project is ready; play it from a desktop session with:" >&2
  echo "  TROVO_PASTA=\"$demo\" \"$build/src/app/trovoview\"" >&2
  exit 1
fi

echo "Playing the demo full-screen: Alt+F4 ends it."
TROVO_PASTA="$demo" exec "$build/src/app/trovoview"
