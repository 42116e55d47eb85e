#!/usr/bin/env bash
# The player answers its user in every start: STARTS (default 100) starts of the real player
# on the demo, each under its own X server, while every core of the machine is kept busy
# (LOAD=0 leaves it idle). In each start, once the first screen has settled, Page Down is
# pressed on the display's real keyboard (xdotool) and the screen must change within
# 20 s. Prints one line per start that does not answer and, last, "N passed, N failed".
#   bash bench/startup_answers.sh [BUILD] [STARTS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=bench/start_common.sh
source "$here/bench/start_common.sh"
start_prepare "${1:-$here/build}"
starts=${2:-100}
[ "${LOAD:-1}" = 0 ] || busy_start

# One start under its own X server; status 0 when the screen changed after Page Down, else
# the reason in $why.
one_start() {
  why=""
  x_start || { why="no X server"; return 1; }
  TROVO_PASTA="$work/demo" "$player" >"$work/out" 2>"$work/err" &
  local pid=$! _
  if ! first_screen "$pid"; then
    why="no first screen"
  elif main_thread_warning "$work/err"; then
    why="Qt took another thread as its main thread"
  else
    why="Page Down was not answered"
    xdotool mousemove 512 384 key Next
    for _ in $(seq 40); do
      sleep 0.5
      if [ "$(grab)" != "$settled" ]; then why=""; break; fi
    done
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  x_stop
  [ -z "$why" ]
}

passed=0; failed=0
for n in $(seq "$starts"); do
  if one_start; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "start $n: $why; the player's last messages:"
    tail -n 3 "$work/err" | sed 's/^/  /'
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
