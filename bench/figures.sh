#!/usr/bin/env bash
# The player's performance figures in one run, each beside the floor of a plain Qt program
# doing the same work, with the machine's load before and after:
#   start   the first painted screen of the demo, and that screen shown by the X server,
#           against a bare window (bench/startup.sh),
#           how many starts answered Page Down (bench/startup_answers.sh), and how soon the
#           player ends after Alt+F4 against its bound of half a second (bench/alt_f4.sh)
#   screens a screen of 10, 100 and 1000 labels shown by the player against floor_same
#           (the same labels made and shown by Qt alone), as bench/screen_bench measures
#   stalls  the window's longest stall on entering each screen of the demo against a bare
#           window whose screen of labels is made anew (bench/screen_stalls), and its bound
#   walk    the demo walked forward and back, lap after lap: the memory each lap keeps
#   Flash   a Flash screen's first frame and CPU against a bare Ruffle page, its entry as an
#           X server shows it, and the CPU of a screen after it against the same screen
#           before it; leaving a
#   film    playing film's screen against a bare media player (bench/flash_film_probe)
#
#   bash bench/figures.sh [BUILD] [ROUNDS]
#
# ROUNDS (default 10) sets the starts measured. With LOAD=N, N busy loops keep N cores
# busy for the whole run (LOAD=$(nproc) for a loaded machine). Each X server it starts takes
# a display of TROVO_X_DISPLAYS ("160-169"; by default a free one from 100 to 199, checked:
# bench/xserver.sh). Needs Xvfb and a sound output: a null sink is started when no sound
# server answers, and stopped at the end with everything else the script started.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
rounds=${2:-10}
source "$here/bench/xserver.sh"
source "$here/scripts/audio-sink.sh"
busy=()
sink=
cleanup() {
  [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null || true
  stop_x_server
  [ -z "$sink" ] || stop_null_sink
}
trap cleanup EXIT
[ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
if ! pactl info >/dev/null 2>&1; then
  sink=started
  start_null_sink >/dev/null
fi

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
f=$(sed -n 's/^first painted screen:.*bare window \([0-9.]*\) ms.*/\1/p' <<< "$start")
row "start to first paint (ms)" "$p" "$f" "$(ratio "$p" "$f")"
px=$(sed -n 's/^first screen on the X server: player \([0-9.]*\) ms.*/\1/p' <<< "$start")
fx=$(sed -n 's/^first screen on the X server:.*bare window \([0-9.]*\) ms.*/\1/p' <<< "$start")
row "start to the X server's screen (ms)" "$px" "$fx" "$(ratio "$px" "$fx")"
pm=$(sed -n 's/^peak memory 5 s after the start: player \([0-9]*\) MB.*/\1/p' <<< "$start")
fm=$(sed -n 's/.*bare window \([0-9]*\) MB$/\1/p' <<< "$start")
row "peak memory 5 s after start (MB)" "$pm" "$fm" "$(ratio "$pm" "$fm")"
answers=$(LOAD=0 bash "$here/bench/startup_answers.sh" "$build" "$rounds" | tail -1)
row "starts answering Page Down" "$answers" "" ""
# The end: Alt+F4 on the first screen until the process has ended, against the bound.
end=$(bash "$here/bench/alt_f4.sh" "$build" 3 2>/dev/null | tail -1)
e=$(sed -n 's/.*median \([0-9.]*\) ms.*/\1/p' <<< "$end")
row "end after Alt+F4, median (ms)" "$e" "500" "$(ratio "$e" 500)"

# The screens: the screen benchmark's medians of the player's screens and of floor_same's,
# which it runs beside itself, size after size, both warmed alike; then floor_same alone,
# which must agree. Then the cold first screen of 1000 labels: the benchmark run for that
# size alone, its first screen beside floor_same's first.
# Both run on one and the same core: left to the scheduler, either could land on a slower or
# busier core for the whole run, and floor_same alone measured 24 or 37 ms for 1000 labels
# from run to run.
export QT_QPA_PLATFORM=offscreen
core=(taskset -c "$(($(nproc) - 1))")
screens=$("${core[@]}" "$build/bench/screen_bench" --benchmark_filter='ShowScreenOfLabels/(10|100)/' 2>/dev/null)
screens+=$'\n'$("${core[@]}" "$build/bench/screen_bench" --benchmark_filter='ShowScreenOfLabels/1000/' 2>/dev/null)
floors=$("${core[@]}" "$build/bench/floor_same" 2>/dev/null)
# A counter of the benchmark's line for n labels, to two decimals.
counter() {
  awk -v n="$1" -v k="$2=" '$1 ~ "^ShowScreenOfLabels/" n "/" { for (i = 1; i <= NF; i++) if (index($i, k) == 1) printf "%.2f", substr($i, length(k) + 1) }' <<< "$screens"
}
for n in 10 100 1000; do
  row "screen of $n labels, warm (ms)" "$(counter "$n" player_ms)" "$(counter "$n" floor_ms)" "$(counter "$n" ratio)"
  alone=$(sed -n "s/^floor_same labels=$n ms=\([0-9.]*\)$/\1/p" <<< "$floors")
  row "  floor_same run alone (ms)" "" "$alone" "$(ratio "$(counter "$n" floor_ms)" "$alone")"
done
row "first screen of 1000 labels (ms)" "$(counter 1000 cold_ms)" "$(counter 1000 floor_cold_ms)" "$(counter 1000 cold_ratio)"
unset QT_QPA_PLATFORM

# The window's longest stall on entering each screen, watched until the window has been quiet
# for 3 s: the first entry and the worst of three rounds, beside the bare window's worst; the
# bound of 50 ms is what a user takes for an answer at once.
stalls=$("$build/bench/screen_stalls" 3 2>/dev/null)
pior=0
while read -r tela primeira ms chao; do
  row "  stall entering $tela, first (ms)" "$primeira" "$chao" "$(ratio "$primeira" "$chao")"
  row "  stall entering $tela, worst (ms)" "$ms" "$chao" "$(ratio "$ms" "$chao")"
  pior=$(awk -v a="$pior" -v b="$ms" 'BEGIN { print (b > a) ? b : a }')
done <<< "$stalls"
row "longest stall entering a screen (ms)" "$pior" "50" "$(ratio "$pior" 50)"

# The walk: anonymous memory after the first lap and after the last.
walk=$("$build/bench/demo_walk" 4 2>/dev/null)
first=$(awk '$1 == 1 { print $2 }' <<< "$walk")
last=$(awk '$1 ~ /^[0-9]+$/ { v = $2 } END { print v }' <<< "$walk")
row "walk: anonymous MB, lap 4 / lap 1" "$last" "$first" "$(ratio "$last" "$first")"

# Flash and films, on an X server of their own: the Flash screen's entry as the server shows
# it, and the CPU of the animated-picture screen after a Flash screen beside the same screen
# before any movie played.
start_x_server
probe=$(QT_QPA_PLATFORM=xcb "$build/bench/flash_film_probe" 2>/dev/null)
stop_x_server
value() { awk -v k="$1" '$1 == k { print $2 }' <<< "$probe"; }
for k in flash_first_frame_ms flash_first_frame_again_ms flash_cpu_percent film_leave_max_block_ms; do
  floor=${k/flash_/flash_floor_}
  floor=${floor/film_/film_floor_}
  row "$k" "$(value "$k")" "$(value "$floor")" "$(ratio "$(value "$k")" "$(value "$floor")")"
done
row "flash_x_first_frame_ms" "$(value flash_x_first_frame_ms)" "$(value flash_floor_first_frame_ms)" \
  "$(ratio "$(value flash_x_first_frame_ms)" "$(value flash_floor_first_frame_ms)")"
for k in flash_x_black_grabs flash_x_window_recreated; do
  row "$k" "$(value "$k")" "0" ""
done
row "flash_x_max_block_ms" "$(value flash_x_max_block_ms)" "" ""
row "screen CPU after Flash (%)" "$(value screen_cpu_after_flash_percent)" "$(value screen_cpu_before_flash_percent)" \
  "$(ratio "$(value screen_cpu_after_flash_percent)" "$(value screen_cpu_before_flash_percent)")"
row "flash_page_prepared_ms" "$(value flash_page_prepared_ms)" "" ""
row "flash_frame_rate (fps)" "$(value flash_frame_rate)" "" ""

echo "load average after the run: $(cut -d' ' -f1-3 /proc/loadavg)"
