# Sourced by the scripts that play sound without a sound card: a private PulseAudio
# daemon with a null sink, in its own runtime folder.
start_null_sink() {
  command -v pulseaudio >/dev/null 2>&1 || return 0
  export XDG_RUNTIME_DIR=$(mktemp -d /tmp/trovo-pulse.XXXXXX)
  pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    -L module-native-protocol-unix -L "module-null-sink sink_name=nullsink" \
    -L module-always-sink >/dev/null 2>&1 &
  TROVO_PULSE_PID=$!
  for _ in $(seq 50); do
    [ -S "$XDG_RUNTIME_DIR/pulse/native" ] && break
    sleep 0.1
  done
}

stop_null_sink() {
  if [ -n "${TROVO_PULSE_PID:-}" ]; then
    kill "$TROVO_PULSE_PID" 2>/dev/null || true
    wait "$TROVO_PULSE_PID" 2>/dev/null || true
  fi
  [ -n "${XDG_RUNTIME_DIR:-}" ] && rm -rf "$XDG_RUNTIME_DIR"
  return 0
}
