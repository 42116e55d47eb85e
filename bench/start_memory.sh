#!/usr/bin/env bash
# Where the player's memory goes 5 s after its start on the demo, under Xvfb: its resident
# memory by mapping (each library, the fonts and other files mapped, the heap, anonymous
# memory and thread stacks together), the largest first, beside the same for the bare window
# of bench/startup.sh.
#   bash bench/start_memory.sh [BUILD] [LINES]   (default 25 lines each)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/bench/start_common.sh"
start_prepare "$(cd "${1:-$here/build}" && pwd)"
linhas=${2:-25}

# The resident KB of each mapping of process $1, summed by name.
mapas() {
  awk '
    /^[0-9a-f]+-[0-9a-f]+ / { nome = ($6 == "") ? "[anonymous]" : $6; sub(/.*\//, "", nome); next }
    /^Rss:/ { kb[nome] += $2; total += $2 }
    END { for (n in kb) if (kb[n] >= 64) printf "%8d KB  %s\n", kb[n], n; printf "%8d KB  %s\n", total, "(total resident)" }
  ' "/proc/$1/smaps" | sort -rn
}

for programa in startup_player startup_floor; do
  x_start
  TROVO_PASTA="$work/demo" "$build/bench/$programa" >/dev/null 2>&1 &
  pid=$!
  sleep 4.5
  echo "== $programa"
  mapas "$pid" | head -n "$linhas" || true
  wait "$pid" || true
  x_stop
done
