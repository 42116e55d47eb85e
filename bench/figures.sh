#!/usr/bin/env bash
# The player's performance figures in one run, each beside the floor of a plain Qt program
# doing the same work, with the machine's load before and after:
#   start   the first painted screen of the demo against a bare window (bench/startup.sh),
#           and how many starts answered Page Down (bench/startup_answers.sh)
#   screens a screen of 10, 100 and 1000 labels shown by the player against floor_same
#           (the same labels made and shown by Qt alone), as bench/screen_bench measures
#   walk    the demo walked forward and back, lap after lap: the memory each lap keeps
#   Flash   a Flash screen's first frame and CPU against a bare Ruffle page; leaving a
#   film    playing film's screen against a bare media player (bench/flash_film_probe)
#
#   bash bench/figures.sh [BUILD] [ROUNDS]
#
# ROUNDS (default 10) sets the starts measured. With LOAD=N, N busy loops keep N cores
# busy for the whole run (LOAD=$(nproc) for a loaded machine). Needs xvfb-run and a sound
# output (a null sink is started when no sound server answers).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
rounds=${2:-10}
busy=()
cleanup() { [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null || true; }
trap cleanup EXIT
[ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
pactl info >/dev/null 2>&1 || { source "$here/scripts/audio-sink.sh"; start_null_sink >/dev/null; }

for _ in $(seq "${LOAD:-0}"); do
  bash -c 'while :; do :; done' &
  busy+=($!)
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
row() { printf '%-34s %12s %12s %7s\n' "$@"; }

echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg), ${LOAD:-0} busy loops added"
row "figure" "player" "floor" "ratio"

# The start.
start=$(bash "$here/bench/startup.sh" "$build" "$rounds")
p=$(sed -n 's/^first painted screen: player \([0-9.]*\) ms.*/\1/p' <<< "$start")
f=$(sed -n 's/.*bare window \([0-9.]*\) ms.*/\1/p' <<< "$start")
row "start to first paint (ms)" "$p" "$f" "$(ratio "$p" "$f")"
pm=$(sed -n 's/^peak memory 5 s after the start: player \([0-9]*\) MB.*/\1/p' <<< "$start")
fm=$(sed -n 's/.*bare window \([0-9]*\) MB$/\1/p' <<< "$start")
row "peak memory 5 s after start (MB)" "$pm" "$fm" "$(ratio "$pm" "$fm")"
answers=$(LOAD=0 bash "$here/bench/startup_answers.sh" "$build" "$rounds" | tail -1)
row "starts answering Page Down" "$answers" "" ""

# The screens: the screen benchmark's medians of the player's screens and of floor_same's,
# which it runs beside itself, size after size; then floor_same alone, which must agree.
# Both run on one and the same core: left to the scheduler, either could land on a slower or
# busier core for the whole run, and floor_same alone measured 24 or 37 ms for 1000 labels
# from run to run.
export QT_QPA_PLATFORM=offscreen
core=(taskset -c "$(($(nproc) - 1))")
screens=$("${core[@]}" "$build/bench/screen_bench" --benchmark_filter=ShowScreenOfLabels 2>/dev/null)
floors=$("${core[@]}" "$build/bench/floor_same" 2>/dev/null)
# A counter of the benchmark's line for n labels, to two decimals.
counter() {
  awk -v n="$1" -v k="$2=" '$1 ~ "^ShowScreenOfLabels/" n "/" { for (i = 1; i <= NF; i++) if (index($i, k) == 1) printf "%.2f", substr($i, length(k) + 1) }' <<< "$screens"
}
for n in 10 100 1000; do
  row "screen of $n labels (ms)" "$(counter "$n" player_ms)" "$(counter "$n" floor_ms)" "$(counter "$n" ratio)"
  alone=$(sed -n "s/^floor_same labels=$n ms=\([0-9.]*\)$/\1/p" <<< "$floors")
  row "  floor_same run alone (ms)" "" "$alone" "$(ratio "$(counter "$n" floor_ms)" "$alone")"
done
unset QT_QPA_PLATFORM

# The walk: anonymous memory after the first lap and after the last.
walk=$("$build/bench/demo_walk" 4 2>/dev/null)
first=$(awk '$1 == 1 { print $2 }' <<< "$walk")
last=$(awk '$1 ~ /^[0-9]+$/ { v = $2 } END { print v }' <<< "$walk")
row "walk: anonymous MB, lap 4 / lap 1" "$last" "$first" "$(ratio "$last" "$first")"

# Flash and films.
probe=$("$build/bench/flash_film_probe" 2>/dev/null)
value() { awk -v k="$1" '$1 == k { print $2 }' <<< "$probe"; }
for k in flash_first_frame_ms flash_first_frame_again_ms flash_cpu_percent film_leave_max_block_ms; do
  floor=${k/flash_/flash_floor_}
  floor=${floor/film_/film_floor_}
  row "$k" "$(value "$k")" "$(value "$floor")" "$(ratio "$(value "$k")" "$(value "$floor")")"
done
row "flash_page_prepared_ms" "$(value flash_page_prepared_ms)" "" ""
row "flash_frame_rate (fps)" "$(value flash_frame_rate)" "" ""

echo "load average after the run: $(cut -d' ' -f1-3 /proc/loadavg)"
