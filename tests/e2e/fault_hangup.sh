# The terminal going away (tmux closes the pane's pseudo-terminal) ends the
# program within a second, without spinning, at a line entry, at the clip
# question and on the graphics screen. The wrapper shell leads the session
# and ignores the hang-up signal, so the program learns of it only from its
# input ending: the path a terminal that vanishes without a signal takes.
source "$(dirname "$0")/tmux_session.bash"
source "$(dirname "$0")/design_steps.bash"

# Like start_zelt, but the wrapper outlives the pane to record the exit
# status and the CPU time the program used.
start_detachable() {
  t kill-session -t zelt >/dev/null 2>&1 || true
  rm -f "$WORK"/status "$WORK"/pid "$WORK"/times
  cat >"$WORK/run.sh" <<SCRIPT
trap '' HUP
ulimit -c 0
sh -c 'echo \$\$ >"$WORK/pid"; exec "\$0"' "$ZELT"
echo "exit=\$?" >"$WORK/status"
times >"$WORK/times"
SCRIPT
  t new-session -d -s zelt -x 80 -y 30 "sh $WORK/run.sh"
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# The children's user + system time from the shell's `times`, in ms.
child_cpu_ms() {
  sed -n 2p "$WORK/times" | tr -s ' ' '\n' |
    awk -F'[ms]' '{ total += $1 * 60000 + $2 * 1000 } END { printf "%d\n", total }'
}

for place in menu clip panel; do
  start_detachable
  to_menu
  [[ $place == menu ]] || "to_$place"
  zelt_pid >/dev/null
  start=$(now_ms)
  t kill-pane -t zelt
  until test -s "$WORK/status"; do
    (($(now_ms) - start < 1000)) || fail "$place: still running a second after the hang-up"
    sleep 0.02
  done
  [[ $(cat "$WORK/status") == "exit=129" ]] || fail "$place: $(cat "$WORK/status")"
  wait_until "the CPU times" test -s "$WORK/times"
  cpu=$(child_cpu_ms)
  ((cpu < 250)) || fail "$place: the program used $cpu ms of CPU"
done
