#!/usr/bin/env bash
# Installs the player under PREFIX:
#   PREFIX/bin/trovostart, PREFIX/bin/trovoview   (side by side: the launcher starts the
#                                                  player from its own folder), stripped
#   PREFIX/bin/trovoimport   the program that reads an Access project for the player, which
#                            starts it from its own folder, stripped
#   PREFIX/bin/comandos.xml   the voice commands' grammar, beside the player
#   PREFIX/bin/ruffle/   the Flash Player emulator's files, where the player looks for them
#                        beside itself (so Flash movies play without the build folder)
#   PREFIX/lib/librobo.so
#   PREFIX/lib/libtrovoweb.so   the web browser's pages (Qt WebEngine), which the player
#                               loads from <bin>/../lib at a lesson's first page (built
#                               with trovoview when Qt WebEngine is there)
#   PREFIX/lib/libtrovomidia.so   sound, films, speech output and capture (Qt Multimedia),
#                                 which the player loads from <bin>/../lib at its first sound
#   PREFIX/lib/libtrovograficos.so   the votes report's charts (Qt Charts), which the player
#                                    loads from <bin>/../lib at its first chart
#   PREFIX/etc/xdg/Lumitrovo Visualizador/Mirelpa.conf
#       the player's system-wide settings file, whose existence tells the launcher that the
#       player is installed. The launcher looks for it beside its own folder
#       (<bin>/../etc/xdg/...) and then in /etc/xdg, so with PREFIX "/" it is the system's
#       file. An existing file is kept as it is.
# Builds the programs first when needed (scripts/build.sh when the build folder is
# not configured yet). The build folder is ./build, or TROVO_BUILD_DIR.
#   bash scripts/install.sh /opt/lumitrovo
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${TROVO_BUILD_DIR:-$here/build}

if [ $# -ne 1 ] || [ -z "$1" ]; then
  echo "usage: $0 PREFIX" >&2
  exit 2
fi
mkdir -p "$1"
prefix=$(cd "$1" && pwd)

if [ -f "$build/CMakeCache.txt" ]; then
  cmake --build "$build" --target trovoview trovoimport trovostart robo
else
  bash "$here/scripts/build.sh" "$build"
fi

cmake --install "$build" --prefix "$prefix" --strip

# Ruffle is fetched into the build folder at set-up (scripts/install-ruffle.sh); a copy goes
# beside the installed player, replacing an older one.
bash "$here/scripts/install-ruffle.sh" "$build"
ruffle="$build/ruffle/node_modules/@ruffle-rs/ruffle"
if [ -f "$ruffle/ruffle.js" ]; then
  rm -rf "$prefix/bin/ruffle"
  cp -R "$ruffle" "$prefix/bin/ruffle"
  chmod -R u+rwX,go+rX,go-w "$prefix/bin/ruffle"
  echo "-- Installing: $prefix/bin/ruffle"
else
  echo "Ruffle is not in $build/ruffle: the installed player shows Flash movies as placeholders." >&2
fi

settings="$prefix/etc/xdg/Lumitrovo Visualizador/Mirelpa.conf"
if [ ! -e "$settings" ]; then
  mkdir -p "$(dirname "$settings")"
  printf '; Settings of the Lumitrovo player; this file marks its installation.\n' > "$settings"
  chmod 644 "$settings"
  echo "-- Installing: $settings"
fi
