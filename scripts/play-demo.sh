#!/usr/bin/env bash
# Installs what is missing to build and play (not the tests' tools), builds what playing needs
# (the player with the libraries it opens at run time and its Access reader, the launcher and the demo generator; no
# test program), writes the demo project into <build>/demo-project and plays it full-screen
# (scripts/write-and-play-demo.sh). The player needs a display: without one (no DISPLAY or
# WAYLAND_DISPLAY, and no QT_QPA_PLATFORM chosen) the demo is written and the script says how
# to play it from a desktop session, then exits with status 1.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${TROVO_BUILD_DIR:-$here/build}

bash "$here/scripts/install-deps.sh"
bash "$here/scripts/build.sh" "$build" trovoview trovoimport trovostart trovo_demo

exec bash "$here/scripts/write-and-play-demo.sh" "$build" "$build/demo-project"
