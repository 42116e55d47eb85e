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
  xvfb=""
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

# x_start: an X server of its own (Xvfb, 1024x768, 24 bits) on the first free display from
# START_FIRST_DISPLAY (default 90) on, among START_DISPLAYS (default 50); DISPLAY names it,
# $xvfb is its process. It is ready once the display answers and its lock file names this
# server: a server of another program that took the display first answers it too. It never
# resets: a server whose last client (the check that it answers) leaves resets, and closes
# or refuses the player's connection made meanwhile. x_stop ends it.
x_start() {
  local n=${START_FIRST_DISPLAY:-90}
  local last=$((n + ${START_DISPLAYS:-50}))
  local _
  for (( ; n < last; n++)); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 200); do
      if [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock")" = "$xvfb" ] && xdpyinfo -display ":$n" >/dev/null 2>&1; then
        export DISPLAY=":$n"
        return 0
      fi
      kill -0 "$xvfb" 2>/dev/null || break
      sleep 0.05
    done
    x_stop
  done
  echo "no free X display from :${START_FIRST_DISPLAY:-90}" >&2
  return 1
}

# Whether the player's messages in FILE say that it found no X server: the server went
# away under it (another program's doing), which says nothing of the player.
x_lost() { grep -q "could not connect to display" "$1"; }
x_stop() {
  [ -n "$xvfb" ] || return 0
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=""
}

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
