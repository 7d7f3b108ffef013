# The title screen, the menu and the refusal screen as the user sees them;
# selection 3 ends the program with status 0 and the terminal as it was.
source "$(dirname "$0")/tmux_session.bash"

start_zelt 30
wait_row 25 "Press <ENTER> to continue."
expect_row 1 "ZELT"
expect_row 5 "DIRECT COUPLED NONINVERTING OP AMP"
expect_row 4 "╔═════"
expect_row 11 "This program computes the values"
# The rest of the larger terminal stays blank.
[[ -z $(row 26 | tr -d ' ') && -z $(row 30 | tr -d ' ') ]] || fail "rows below 25 not blank"
[[ $(t display-message -p -t zelt '#{cursor_flag}') == 1 ]] || fail "cursor hidden during the entry"

t send-keys -t zelt Enter
wait_row 25 "Make a selection from the MAIN MENU then <ENTER>."
expect_row 1 "ZELT - DIRECT COUPLED NONINVERTING OP-AMP"
expect_row 6 "║               MAIN MENU              ║"
expect_row 9 "(1) Design using a dual supply rail."
expect_row 13 "(3) End this program."

t send-keys -t zelt 4 Enter
wait_row 11 "You must select 1 to 3 from the MAIN MENU."
expect_row 13 "Press <ENTER> to return to the MAIN MENU."
expect_row 25 "Make a selection from the MAIN MENU then <ENTER>."
wait_until "the refusal's bell" test "$(t display-message -p -t zelt '#{window_bell_flag}')" = 1

t send-keys -t zelt Enter
wait_row 6 "MAIN MENU"
t send-keys -t zelt 3 Enter
expect_exit 0
