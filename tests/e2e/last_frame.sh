# The last frame reaches the terminal before the program gives it back: in
# a terminal that keeps what was drawn (here tmux with the alternate screen
# refused), selection 3 leaves the blank blue screen and Ctrl+C the Break.
source "$(dirname "$0")/tmux_session.bash"

# As expect_exit, less the alternate screen flag, which tmux keeps set
# when it refuses the switch.
expect_status() {
  wait_until "the program to end" test -s "$WORK/status"
  [[ $(cat "$WORK/status") == "exit=$1" ]] || fail "expected exit=$1, got $(cat "$WORK/status")"
  wait_until "the terminal settings after the exit" test -s "$WORK/stty.after"
  cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "terminal settings not restored"
}

start_zelt 30
t set-window-option -t zelt alternate-screen off >/dev/null
to_menu
t send-keys -t zelt 3 Enter
expect_status 0
expect_row 25 "Make a selection from the MAIN MENU then <ENTER>."
screen_has "MAIN MENU then" || fail "the menu's instruction line is gone"
screen | sed -n 1,24p | grep -q '[^ ]' && fail "rows 1-24 are not blank after selection 3"

start_zelt 30
t set-window-option -t zelt alternate-screen off >/dev/null
to_menu
t send-keys -t zelt 1 2 C-c
expect_status 0
expect_row 15 "12*Break*"
echo "last frame: ok"
