# Shared by the scripts that start the real player on the demo many times
# (bench/startup_answers.sh, bench/start_soak.sh). Source it, then call start_prepare BUILD.

# start_prepare BUILD: $player, the build's player; $work, a folder removed at exit, with
# the demo written by the build's generator in $work/demo; the player's settings, data and
# cache folders in $work.
start_prepare() {
  build=$1
  player=$build/src/app/trovoview
  work=$(mktemp -d)
  busy=()
  trap start_cleanup EXIT
  "$build/demo/trovo_demo" "$work/demo" >/dev/null
  export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
  if [ "$(id -u)" = 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
  unset QT_QPA_PLATFORM
}

start_cleanup() {
  busy_stop
  x_stop
  rm -rf "$work"
}

# busy_start: every core of the machine kept busy by a loop of its own; busy_stop: no more.
busy_start() {
  local _
  for _ in $(seq "$(nproc)"); do
    bash -c 'while :; do :; done' &
    busy+=($!)
  done
}
busy_stop() {
  [ ${#busy[@]} -eq 0 ] && return 0
  kill "${busy[@]}" 2>/dev/null || true
  wait "${busy[@]}" 2>/dev/null || true
  busy=()
}

# x_start: an X server of its own on a display of TROVO_X_DISPLAYS or a free one that is
# checked (bench/xserver.sh); DISPLAY names it. x_stop ends it.
# shellcheck source=bench/xserver.sh
source "$(dirname "${BASH_SOURCE[0]}")/xserver.sh"
x_start() { start_x_server; }
x_stop() { stop_x_server; }

# Whether the player's messages in FILE say that it found no X server: the server went
# away under it (another program's doing), which says nothing of the player.
x_lost() { grep -q "could not connect to display" "$1"; }

# The X screen's picture, as a checksum.
grab() { import -window root -depth 8 rgb:- 2>/dev/null | md5sum | cut -d" " -f1; }

# first_screen [PID]: waits (at most a minute) until the player's first screen has settled:
# two grabs half a second apart agree and show more than the empty screen. Sets $settled to
# that screen's checksum; status 1 when none came, or when the process PID ended first.
first_screen() {
  local empty before="" now _
  empty=$(grab)
  settled=""
  for _ in $(seq 120); do
    sleep 0.5
    if [ -n "${1:-}" ] && ! kill -0 "$1" 2>/dev/null; then return 1; fi
    now=$(grab)
    if [ "$now" != "$empty" ] && [ "$now" = "$before" ]; then
      settled=$now
      return 0
    fi
    before=$now
  done
  return 1
}

# Whether the player's messages in FILE say that Qt took a thread beside the start as its
# main thread.
main_thread_warning() { grep -q "not created in the main() thread" "$1"; }
