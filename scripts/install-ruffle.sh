#!/usr/bin/env bash
# Installs Ruffle, the open-source Flash Player emulator that plays the projects' Flash
# movies, from the npm registry into <build>/ruffle (default build folder: ./build).
# The version is pinned; an install of that version already there is kept.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${TROVO_BUILD_DIR:-$here/build}}
version=0.6.0

target="$build/ruffle"
package="$target/node_modules/@ruffle-rs/ruffle"
if [ -f "$package/ruffle.js" ] && grep -q "\"version\": *\"$version\"" "$package/package.json" 2>/dev/null; then
  exit 0
fi
if ! command -v npm >/dev/null 2>&1; then
  echo "npm is missing: Flash movies will show a placeholder (scripts/install-deps.sh installs it)." >&2
  exit 0
fi
mkdir -p "$target"
npm install --prefix "$target" --no-audit --no-fund --no-save --ignore-scripts "@ruffle-rs/ruffle@$version"
