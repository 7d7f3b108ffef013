# A terminal smaller than 80 x 25 gets a notice instead of a garbled screen;
# keys typed meanwhile still reach the program, and the screen is redrawn in
# full as soon as the terminal is large enough again.
source "$(dirname "$0")/tmux_session.bash"

resize() { t resize-window -t zelt -x "$1" -y "$2"; }

start_zelt 24
wait_row 1 "ZELT needs a window of 80 x 25."
expect_row 2 "This one is 80 x 24."
screen_has "Press <ENTER>" && fail "the title screen shows in a window too small for it"

# Answers typed at the unseen title screen and menu are not lost: the
# refusal screen comes up once there is room.
t send-keys -t zelt Enter 4 Enter
resize 80 30
wait_row 11 "You must select 1 to 3 from the MAIN MENU."
expect_row 25 "Make a selection from the MAIN MENU then <ENTER>."
t send-keys -t zelt Enter
wait_row 6 "MAIN MENU"
expect_row 1 "ZELT - DIRECT COUPLED NONINVERTING OP-AMP"

# Narrow, then larger than needed: notice, then the menu at the top left.
resize 60 30
wait_row 1 "ZELT needs a window of 80 x 25."
expect_row 2 "This one is 60 x 30."
resize 120 40
wait_row 25 "Make a selection from the MAIN MENU then <ENTER>."
expect_row 6 "                   ║               MAIN MENU              ║"
[[ -z $(row 30 | tr -d ' ') ]] || fail "row 30 of a larger terminal not blank"
screen_has "needs a window" && fail "the notice stays on the screen"

t send-keys -t zelt 3 Enter
expect_exit 0
