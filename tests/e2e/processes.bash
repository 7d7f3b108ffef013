# Shared by the end-to-end scripts (sourced, not a test itself).
# stop_processes PID...: each is asked to end, then made to after 3 s, so
# nothing slow to go (an X server, say) holds a test up.
stop_processes() {
  local p i
  for p in "$@"; do
    kill "$p" 2>/dev/null || continue
    for ((i = 0; i < 30; i++)); do
      kill -0 "$p" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$p" 2>/dev/null || true
  done
}
