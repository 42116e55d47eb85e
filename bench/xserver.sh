# Sourced by the benchmark scripts that need an X server: one Xvfb (1024x768, 24 bits) on a
# display the caller chooses, or on a free one that is checked.
#
#   TROVO_X_DISPLAYS   the displays the scripts may use, as "160-169" or "160 161 162";
#                      unset: any from 100 to 199 that is free.
#
#   start_x_server     starts the server on the first of those displays that is free and
#                      answers, and exports DISPLAY; status 1 when none could be started
#   stop_x_server      stops it (its display is free again)

# The displays to try, one a line.
x_displays() {
  local lista=${TROVO_X_DISPLAYS:-100-199}
  if [[ $lista =~ ^:?([0-9]+)-:?([0-9]+)$ ]]; then
    seq "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
  else
    tr ' ,' '\n\n' <<< "${lista//:/}" | sed '/^$/d'
  fi
}

# A display is free when no server holds its lock or its socket.
x_display_free() {
  [ ! -e "/tmp/.X$1-lock" ] && [ ! -e "/tmp/.X11-unix/X$1" ]
}

start_x_server() {
  local n
  for n in $(x_displays); do
    x_display_free "$n" || continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    TROVO_XVFB_PID=$!
    # Another program may have taken the display between the check and the start: the
    # server then ends at once and the next display is tried. The display is ours once it
    # answers and its lock file names this server (another program's server answers too).
    # It never resets: a server whose last client (the check that it answers) leaves resets,
    # and closes or refuses a connection made meanwhile.
    for _ in $(seq 200); do
      kill -0 "$TROVO_XVFB_PID" 2>/dev/null || break
      if [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock")" = "$TROVO_XVFB_PID" ] &&
         DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
        export DISPLAY=":$n"
        return 0
      fi
      sleep 0.05
    done
    kill "$TROVO_XVFB_PID" 2>/dev/null || true
    wait "$TROVO_XVFB_PID" 2>/dev/null || true
    TROVO_XVFB_PID=
  done
  echo "no free X display among ${TROVO_X_DISPLAYS:-100-199}" >&2
  return 1
}

stop_x_server() {
  if [ -n "${TROVO_XVFB_PID:-}" ]; then
    kill "$TROVO_XVFB_PID" 2>/dev/null || true
    wait "$TROVO_XVFB_PID" 2>/dev/null || true
    TROVO_XVFB_PID=
  fi
  return 0
}
