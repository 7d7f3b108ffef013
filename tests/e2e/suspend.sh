# Ctrl+Z in a shell with job control: the terminal is given back as it was
# and the shell's prompt returns; fg resumes the program in its own mode,
# the screen drawn again, and the keys work as before. A stop sent from
# outside (kill -TSTP) does the same; Ctrl+C afterwards still ends it.
source "$(dirname "$0")/tmux_session.bash"

t kill-session -t zelt >/dev/null 2>&1 || true
t new-session -d -s zelt -x 80 -y 30 "env -u TMUX PS1='zelt-test\$ ' bash --norc --noprofile -i"
wait_until "the prompt" screen_has 'zelt-test$'
# A script of its own, so the job is the script and the program in it.
cat >"$WORK/job.sh" <<SCRIPT
stty -g >"$WORK/stty.before"
sh -c 'echo \$\$ >"$WORK/pid"; exec "\$0"' "$ZELT"
echo "exit=\$?" >"$WORK/status"
stty -g >"$WORK/stty.after"
SCRIPT
t send-keys -t zelt "bash $WORK/job.sh" Enter

alternate() { [[ $(t display-message -p -t zelt '#{alternate_on}') == "$1" ]]; }
prompt_back() { alternate 0 && screen | grep . | tail -1 | grep -qF 'zelt-test$'; }
# stopped HOW: the terminal back as it was before the start, at the prompt.
stopped() {
  wait_until "the prompt after $1" prompt_back
  screen_has "Stopped" || fail "the shell does not report the job stopped after $1"
  rm -f "$WORK/stty.stopped"
  t send-keys -t zelt "stty -g >$WORK/stty.stopped" Enter
  wait_until "the settings at the stop" test -s "$WORK/stty.stopped"
  cmp -s "$WORK/stty.before" "$WORK/stty.stopped" || fail "terminal settings not given back at $1"
  t send-keys -t zelt "fg" Enter
}

wait_row 25 "Press <ENTER> to continue."
t send-keys -t zelt C-z
stopped "Ctrl+Z"
wait_until "the program's screen again" alternate 1
wait_row 25 "Press <ENTER> to continue."
expect_row 1 "ZELT"
t send-keys -t zelt Enter
wait_row 25 "Make a selection from the MAIN MENU then <ENTER>."

t send-keys -t zelt 1 2
wait_row 15 "Selection is  12"
kill -TSTP "$(cat "$WORK/pid")"
stopped "kill -TSTP"
wait_row 15 "Selection is  12"
expect_row 6 "MAIN MENU"
t send-keys -t zelt C-c
wait_until "the program to end" test -s "$WORK/status"
[[ $(cat "$WORK/status") == "exit=0" ]] || fail "Ctrl+C after a resume: $(cat "$WORK/status")"
wait_until "the settings after the exit" test -s "$WORK/stty.after"
cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "terminal settings not restored at the exit"
alternate 0 || fail "alternate screen still on"
