#!/usr/bin/env bash
# The player never crashes at its start: STARTS (default 500) starts of the real player on
# the demo, each under its own X server. The starts take turns: a plain start, one under gdb,
# one with every core of the machine kept busy, and one under gdb with every core busy. A
# start fails when the player ends by a signal (or gdb sees one), when it says that Qt took
# a thread beside the start as its main thread, or when its first screen does not come
# within a minute. Each start is held a second once its first screen has settled, then
# ended; a start without a first screen says whether the player still ran (its screen is
# kept in ${TMPDIR:-/tmp}/start_soak-N.png) or how it ended. A start whose X server went
# away under it (the player says it found none) is made again, at most twice, and counted
# apart. Prints one line per failed start (with the
# player's last messages or gdb's backtrace) and, last, "N passed, N failed" (and how many
# starts were made again).
#   bash bench/start_soak.sh [BUILD] [STARTS]
# TROVO_X_DISPLAYS: the X displays it may use (bench/xserver.sh), by default a free one from 100 to 199.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=bench/start_common.sh
source "$here/bench/start_common.sh"
start_prepare "${1:-$here/build}"
starts=${2:-500}
command -v gdb >/dev/null || { echo "gdb is missing: bash scripts/install-deps.sh --tests" >&2; exit 2; }
export TROVO_PASTA="$work/demo"

# The process gdb runs the player in.
inferior() { ps -o pid= --ppid "$1" | head -n 1 | tr -d ' '; }

# One start; status 0 when it passed, else the reason in $why. $1: "gdb" to run it under gdb.
one_start() {
  why=""
  local log=$work/log pid watched status=0
  x_start || { why="no X server"; return 1; }
  if [ "$1" = gdb ]; then
    gdb -q -batch -ex "set pagination off" -ex "handle SIGTERM nostop noprint pass" \
        -ex "handle SIGPIPE nostop noprint pass" -ex run -ex "thread apply all bt 20" \
        --args "$player" >"$log" 2>&1 </dev/null &
    watched=$!
  else
    "$player" >"$log" 2>&1 </dev/null &
    watched=$!
  fi
  if ! first_screen "$watched"; then
    why="no first screen"
    if kill -0 "$watched" 2>/dev/null; then
      why="$why within a minute (the player still ran; its screen: ${TMPDIR:-/tmp}/start_soak-$n.png)"
      import -window root "${TMPDIR:-/tmp}/start_soak-$n.png" 2>/dev/null || true
    fi
  else
    sleep 1
    main_thread_warning "$log" && why="Qt took another thread as its main thread"
    kill -0 "$watched" 2>/dev/null || why="the player ended by itself"
  fi
  pid=$watched
  [ "$1" = gdb ] && pid=$(inferior "$watched")
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  wait "$watched" 2>/dev/null || status=$?
  x_stop
  # Ended by the signal it was given (143), or by itself: anything else is a crash.
  if [ "$1" = gdb ]; then
    if grep -E "received signal SIG" "$log" | grep -qv SIGTERM; then
      why="$(grep -m 1 "received signal" "$log")"
    fi
  elif [ "$status" -gt 128 ] && [ "$status" -ne 143 ]; then
    why="ended by signal $((status - 128))"
  elif [ "$why" = "no first screen" ]; then
    why="$why (the player ended by itself, status $status)"
  fi
  [ -z "$why" ]
}

modes=(plain gdb busy busy-gdb)
passed=0; failed=0; again=0
for n in $(seq "$starts"); do
  mode=${modes[$(((n - 1) % 4))]}
  for attempt in 1 2 3; do
    [[ $mode == busy* ]] && busy_start
    ok=1
    if [[ $mode == *gdb ]]; then one_start gdb || ok=0; else one_start plain || ok=0; fi
    busy_stop
    { [ "$ok" = 1 ] || ! x_lost "$work/log" || [ "$attempt" = 3 ]; } && break
    again=$((again + 1))
    echo "start $n ($mode): its X server went away; made again"
  done
  if [ "$ok" = 1 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "start $n ($mode): $why; the player's last messages:"
    { grep -v "^\[\(New\|Thread\)" "$work/log" || true; } | tail -n 25 | sed 's/^/  /'
  fi
done
echo "$passed passed, $failed failed ($again made again: their X server went away)"
[ "$failed" -eq 0 ]
