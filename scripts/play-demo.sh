#!/usr/bin/env bash
# Installs what is missing, builds everything, generates the demo project and plays it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${TROVO_BUILD_DIR:-$here/build}

bash "$here/scripts/install-deps.sh"
bash "$here/scripts/build.sh" "$build"
if [ ! -x "$build/src/app/trovoview" ]; then
  echo "The player is not built yet: this step only builds the libraries and tests."
  exit 0
fi
