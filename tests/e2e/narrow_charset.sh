# In a locale that is not UTF-8 the program writes ASCII only: boxes from
# the terminal's line drawing set, Omega as O. (tmux's copy of a line
# drawing cell reads as the set's letter: lqk for a box's top.)
source "$(dirname "$0")/tmux_session.bash"

cat >"$WORK/zelt-c" <<SCRIPT
#!/bin/sh
LC_ALL=C LANG=C exec '$ZELT' "\$@"
SCRIPT
chmod +x "$WORK/zelt-c"
ZELT=$WORK/zelt-c
start_zelt 30
t pipe-pane -t zelt -o "cat >>'$WORK/bytes'"
wait_row 25 "Press <ENTER> to continue."
expect_row 4 "lqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqk"
expect_row 5 "x    DIRECT COUPLED NONINVERTING OP AMP   x"
t send-keys -t zelt Enter 1 Enter 15 Enter 1 Enter 10 Enter 10 Enter
wait_row 30 "Press <ENTER> to return to the MAIN MENU."
expect_row 19 "R1    x 22 KO"
t send-keys -t zelt Enter 3 Enter
expect_exit 0
LC_ALL=C grep -q $'[\x80-\xff]' "$WORK/bytes" && fail "bytes above 127 were written"
grep -qaF $'\e(0' "$WORK/bytes" || fail "the line drawing set was never chosen"
# The shell after it gets ASCII back.
[[ $(grep -aoE $'\e\\([0B]' "$WORK/bytes" | tail -1) == $'\e(B' ]] || fail "left in the line drawing set"
