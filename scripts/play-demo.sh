#!/usr/bin/env bash
# Installs what is missing, builds everything, writes the demo project into
# <build>/demo-project and plays it full-screen. The player needs a display: without one
# (no DISPLAY or WAYLAND_DISPLAY, and no QT_QPA_PLATFORM chosen) the demo is written and
# the script says how to play it from a desktop session, then exits with status 1.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${TROVO_BUILD_DIR:-$here/build}

bash "$here/scripts/install-deps.sh"
bash "$here/scripts/build.sh" "$build"

demo="$build/demo-project"
"$build/demo/trovo_demo" "$demo"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "The player needs a display (an X11 or Wayland desktop session), and none is set." >&2
  echo "The demo project is ready; play it from a desktop session with:" >&2
  echo "  TROVO_PASTA=\"$demo\" \"$build/src/app/trovoview\"" >&2
  exit 1
fi

echo "Playing the demo full-screen: Alt+F4 ends it."
TROVO_PASTA="$demo" exec "$build/src/app/trovoview"
