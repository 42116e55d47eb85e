#!/usr/bin/env bash
# How soon the player ends after Alt+F4: RUNS (default 3) starts of the real player on the
# demo, each under an X server of its own (bench/xserver.sh), its first screen settled, then
# Alt+F4 pressed on the display's real keyboard; the median milliseconds from the key to the
# end of the process, and the slowest.
#   bash bench/alt_f4.sh [BUILD] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
runs=${2:-3}
work=$(mktemp -d)
source "$here/bench/xserver.sh"
trap 'stop_x_server; rm -rf "$work"' EXIT
"$build/demo/trovo_demo" "$work/demo" >/dev/null
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
[ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
unset QT_QPA_PLATFORM

grab() { import -window root -depth 8 rgb:- 2>/dev/null | md5sum | cut -d" " -f1; }
: > "$work/times"
for _ in $(seq "$runs"); do
  start_x_server || exit 1
  TROVO_PASTA="$work/demo" "$build/src/app/trovoview" >/dev/null 2>"$work/err" &
  player=$!
  # The first screen has settled once two grabs half a second apart agree and show more
  # than the empty screen.
  empty=$(grab); before=""
  for _ in $(seq 120); do
    sleep 0.5
    now=$(grab)
    [ "$now" != "$empty" ] && [ "$now" = "$before" ] && break
    before=$now
  done
  xdotool mousemove 512 384
  inicio=$(date +%s%N)
  xdotool key alt+F4
  while kill -0 "$player" 2>/dev/null; do
    sleep 0.005
    if [ $(( ($(date +%s%N) - inicio) / 1000000 )) -gt 30000 ]; then kill "$player"; break; fi
  done
  fim=$(date +%s%N)
  wait "$player" 2>/dev/null || true
  stop_x_server
  echo $(( (fim - inicio) / 1000000 )) >> "$work/times"
done
median=$(sort -n "$work/times" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
slowest=$(sort -n "$work/times" | tail -1)
echo "end after Alt+F4: median ${median} ms, slowest ${slowest} ms"
