# Shared by the end-to-end scripts that need an X server (sourced after
# skip.bash, with $WORK set): one of their own on a free display number.

# start_xvfb WxHxD: starts Xvfb, sets XVFB_PID and exports DISPLAY; skips
# when the server does not come up within 10 s.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  local deadline=$((SECONDS + 10))
  until [[ -s $WORK/display ]]; do
    if ! kill -0 "$XVFB_PID" 2>/dev/null || ((SECONDS >= deadline)); then
      skip "Xvfb did not start: $(tail -1 "$WORK/xvfb.log")"
    fi
    sleep 0.1
  done
  export DISPLAY=":$(head -1 "$WORK/display")"
}
