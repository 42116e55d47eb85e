#!/usr/bin/env bash
# Configures and builds the project into the given folder (default: ./build): everything, or
# only the TARGETs named (and what they need).
#   bash scripts/build.sh [BUILD] [TARGET...]
# TROVO_CMAKE_ARGS adds options to the configuration (e.g. -DTROVO_SANITIZE=ON).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
shift || true
targets=()
for target in "$@"; do targets+=(--target "$target"); done
read -r -a extra <<< "${TROVO_CMAKE_ARGS:-}"
cmake -S "$here" -B "$build" -G Ninja "${extra[@]}"
bash "$here/scripts/install-ruffle.sh" "$build"
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
