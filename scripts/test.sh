#!/usr/bin/env bash
# Installs what is missing (the test tools too), builds everything and runs every test with
# ctest.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${TROVO_BUILD_DIR:-$here/build}

bash "$here/scripts/install-deps.sh" --tests
bash "$here/scripts/build.sh" "$build"

# Sound tests need an audio device: a PulseAudio null sink stands in for one.
source "$here/scripts/audio-sink.sh"
start_null_sink
trap stop_null_sink EXIT

cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 300
