#!/usr/bin/env bash
# Installs Ruffle, the open-source Flash Player emulator that plays the projects' Flash
# movies, from the npm registry into <build>/ruffle (default build folder: ./build).
# The version is pinned and the package is checked against its recorded SHA-512 before it
# is unpacked; an install of that version already there is kept.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${TROVO_BUILD_DIR:-$here/build}}
version=0.6.0
integrity=sha512-P2X1zDENBoiLt2ZjPcsUzaDxoR7fVF2e1U/bi7hbIAQEjkykxljSoG8AgbywHvlVVzL9Y5tIZMRqDwIm31jgPA==

target="$build/ruffle"
package="$target/node_modules/@ruffle-rs/ruffle"
if [ -f "$package/ruffle.js" ] && grep -q "\"version\": *\"$version\"" "$package/package.json" 2>/dev/null; then
  exit 0
fi
if ! command -v npm >/dev/null 2>&1; then
  echo "npm is missing: Flash movies will show a placeholder (scripts/install-deps.sh installs it)." >&2
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent "@ruffle-rs/ruffle@$version" >/dev/null)
tarball=$(ls "$work"/*.tgz)
actual="sha512-$(openssl dgst -sha512 -binary "$tarball" | base64 -w0)"
if [ "$actual" != "$integrity" ]; then
  echo "The Ruffle package does not match its recorded checksum; not installed." >&2
  exit 1
fi
rm -rf "$package"
mkdir -p "$package"
tar -xzf "$tarball" -C "$package" --strip-components=1 --no-same-owner
