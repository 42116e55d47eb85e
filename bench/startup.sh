#!/usr/bin/env bash
# The start of the player to its first painted screen of the demo, against a bare Qt window
# with one label, both under Xvfb: RUNS (default 10) interleaved runs of each, then the
# median time from the program's start to its first painted screen, and to that screen shown
# by the X server (its picture of the screen read beside the program), their ratios, and the
# median peak resident memory 5 s after the start.
#   bash bench/startup.sh [BUILD] [RUNS]
# Each run has an X server of its own on a display of TROVO_X_DISPLAYS (bench/xserver.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
runs=${2:-10}
demo=$(mktemp -d)
"$build/demo/trovo_demo" "$demo" >/dev/null
export XDG_CONFIG_HOME="$demo/config" XDG_DATA_HOME="$demo/data" XDG_CACHE_HOME="$demo/cache"
[ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

# One run under its own X server: "<ms to the first paint> <peak KB> <ms to the X server>".
source "$here/bench/xserver.sh"
trap 'stop_x_server; rm -rf "$demo"' EXIT
run() {
  start_x_server || exit 1
  local inicio erros saida pintado pico
  inicio=$(date +%s%N)
  erros=$(mktemp)
  saida=$(TROVO_PASTA="$demo" "$1" 2>"$erros") || true
  stop_x_server
  pintado=$(sed -n "s/^painted //p" <<< "$saida")
  pico=$(sed -n "s/^peak_kb //p" <<< "$saida")
  mostrado=$(sed -n "s/^shown //p" <<< "$saida")
  if [ -z "$pintado" ]; then
    echo "no first paint from $1; its last messages:" >&2
    tail -5 "$erros" >&2
    rm -f "$erros"
    exit 1
  fi
  rm -f "$erros"
  if [ -z "$mostrado" ] || [ "$mostrado" -lt 0 ]; then
    echo "the X server never showed the first screen of $1" >&2
    exit 1
  fi
  echo "$(( (pintado - inicio) / 1000000 )) $pico $(( (mostrado - inicio) / 1000000 ))"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: > "$demo/player" ; : > "$demo/floor"
for _ in $(seq "$runs"); do
  run "$build/bench/startup_player" >> "$demo/player"
  run "$build/bench/startup_floor" >> "$demo/floor"
done
p=$(cut -d' ' -f1 "$demo/player" | median)
f=$(cut -d' ' -f1 "$demo/floor" | median)
pm=$(cut -d' ' -f2 "$demo/player" | median)
fm=$(cut -d' ' -f2 "$demo/floor" | median)
px=$(cut -d' ' -f3 "$demo/player" | median)
fx=$(cut -d' ' -f3 "$demo/floor" | median)
echo "first painted screen: player ${p} ms, bare window ${f} ms, ratio $(awk -v a="$p" -v b="$f" 'BEGIN { printf "%.2f", a / b }')"
echo "first screen on the X server: player ${px} ms, bare window ${fx} ms, ratio $(awk -v a="$px" -v b="$fx" 'BEGIN { printf "%.2f", a / b }')"
echo "peak memory 5 s after the start: player $((pm / 1024)) MB, bare window $((fm / 1024)) MB"
