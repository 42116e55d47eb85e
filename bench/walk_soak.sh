#!/usr/bin/env bash
# The keys soak (bench/walk_soak.cpp): the demo walked at random, offscreen, with sound on a
# null sink, for STEPS steps in all (default 5000), in runs of CHUNK steps (default 500),
# each a fresh player with its own seed, JOBS runs at a time (default 1); runs that crash
# are made up by further runs until STEPS steps are walked. Prints the figures:
# steps walked, Page Down and Page Up checked, stuck keys (each with the player's state),
# and runs that crashed (before their last step or at their end), with their seed. Exits with 1 when
# a key stuck.
#   bash bench/walk_soak.sh [BUILD] [STEPS] [CHUNK] [JOBS]
# WALK_SOAK_GUARD_MS shortens the navigation guard (bench/walk_soak.cpp).
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
steps=${2:-5000}
chunk=${3:-500}
jobs=${4:-1}
program="$build/bench/walk_soak"
[ -x "$program" ] || { echo "no $program: build the target walk_soak" >&2; exit 2; }
[ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
# shellcheck source=/dev/null
source "$here/scripts/audio-sink.sh"
start_null_sink
out=$(mktemp -d)
trap 'stop_null_sink; rm -rf "$out"' EXIT

start=$(date +%s)
run() {
  "$program" "$chunk" "$1" > "$out/run-$1.log" 2> "$out/run-$1.err"
  echo $? > "$out/run-$1.rc"
}
# The steps a run walked: its last totals line (a run that crashed walked fewer than CHUNK).
walked() { grep '^totals ' "$out/run-$1.log" 2>/dev/null | tail -1 | cut -d' ' -f2; }

# Runs are started, JOBS at a time, until the runs ended and running reach STEPS.
declare -A pid_of=()
seed=0; done_steps=0
while :; do
  for s in "${!pid_of[@]}"; do
    if ! kill -0 "${pid_of[$s]}" 2>/dev/null; then
      wait "${pid_of[$s]}" 2>/dev/null
      w=$(walked "$s")
      done_steps=$((done_steps + ${w:-0}))
      unset "pid_of[$s]"
    fi
  done
  running=${#pid_of[@]}
  if [ $((done_steps + running * chunk)) -lt "$steps" ] && [ "$running" -lt "$jobs" ]; then
    seed=$((seed + 1))
    run "$seed" &
    pid_of[$seed]=$!
    continue
  fi
  [ "$running" = 0 ] && [ "$done_steps" -ge "$steps" ] && break
  [ "$running" = 0 ] && [ "$seed" -gt $((steps / chunk * 3 + 10)) ] && break   # every run crashing
  sleep 1
done
runs=$seed

total=0; down=0; up=0; stuck=0; closed=0; crashes=()
for seed in $(seq 1 "$runs"); do
  read -r s d u k c < <(grep '^totals ' "$out/run-$seed.log" | tail -1 | cut -d' ' -f2- || true)
  total=$((total + ${s:-0})); down=$((down + ${d:-0})); up=$((up + ${u:-0}))
  stuck=$((stuck + ${k:-0})); closed=$((closed + ${c:-0}))
  rc=$(cat "$out/run-$seed.rc")
  if [ "$rc" != 0 ] && [ "$rc" != 1 ]; then
    when="after ${s:-0} steps"
    [ "${s:-0}" -ge "$chunk" ] && when="at its end, all $chunk steps walked"
    crashes+=("seed $seed: exit $rc $when; $(grep -v '^This plugin' "$out/run-$seed.err" | tail -1)")
  fi
  grep ' stuck at step ' "$out/run-$seed.log" | sed "s/^/  seed $seed: /"
done
echo "steps walked: $total in $runs runs, $(( $(date +%s) - start )) s (guard ${WALK_SOAK_GUARD_MS:-1500} ms)"
echo "Page Down checked in the sequence: $down"
echo "Page Up checked: $up"
echo "windows and questions closed: $closed"
echo "stuck keys: $stuck"
echo "runs that crashed: ${#crashes[@]}"
for c in "${crashes[@]}"; do echo "  $c"; done
[ "$stuck" = 0 ]
