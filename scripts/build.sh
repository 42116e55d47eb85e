#!/usr/bin/env bash
# Configures and builds the whole project into the given folder (default: ./build).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
cmake -S "$here" -B "$build" -G Ninja
cmake --build "$build" -j "$(nproc)"
