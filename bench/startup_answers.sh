#!/usr/bin/env bash
# The player answers its user in every start: STARTS (default 100) starts of the real player
# on the demo, each under its own X server, while every core of the machine is kept busy
# (LOAD=0 leaves it idle). In each start, once the first screen has settled, Page Down is
# pressed on the display's real keyboard (xdotool) and the screen must change within
# 20 s. Each start has an X server of its own on a display of TROVO_X_DISPLAYS
# (bench/xserver.sh). Prints one line per start that does not answer and, last, "N passed, N failed".
#   bash bench/startup_answers.sh [BUILD] [STARTS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
starts=${2:-100}
work=$(mktemp -d)
busy=()
cleanup() {
  [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
"$build/demo/trovo_demo" "$work/demo" >/dev/null
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
[ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
unset QT_QPA_PLATFORM

if [ "${LOAD:-1}" != 0 ]; then
  for _ in $(seq "$(nproc)"); do
    bash -c 'while :; do :; done' &
    busy+=($!)
  done
fi

# One start under its own X server; status 0 when the screen changed after Page Down.
source "$here/bench/xserver.sh"
one_start() {
  start_x_server || { echo "no X server"; return 1; }
  local status=0
  bash -c '
    set -u
    grab() { import -window root -depth 8 rgb:- 2>/dev/null | md5sum | cut -d" " -f1; }
    TROVO_PASTA="$1" "$2" >"$3/out" 2>"$3/err" &
    player=$!
    trap "kill $player 2>/dev/null; wait $player 2>/dev/null" EXIT
    # The first screen has settled once two grabs half a second apart agree and show
    # more than the empty screen.
    empty=$(grab); before=""; settled=""
    for _ in $(seq 120); do
      sleep 0.5
      now=$(grab)
      if [ "$now" != "$empty" ] && [ "$now" = "$before" ]; then settled=$now; break; fi
      before=$now
    done
    [ -n "$settled" ] || { echo "no first screen"; exit 1; }
    if grep -q "not created in the main() thread" "$3/err"; then echo "Qt took another thread as its main thread"; exit 1; fi
    xdotool mousemove 512 384 key Next
    for _ in $(seq 40); do
      sleep 0.5
      [ "$(grab)" != "$settled" ] && exit 0
    done
    echo "Page Down was not answered"; exit 1' _ "$work/demo" "$build/src/app/trovoview" "$work" || status=$?
  stop_x_server
  return "$status"
}

passed=0; failed=0
for n in $(seq "$starts"); do
  if why=$(one_start); then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "start $n: $why; the player's last messages:"
    tail -n 3 "$work/err" | sed 's/^/  /'
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
