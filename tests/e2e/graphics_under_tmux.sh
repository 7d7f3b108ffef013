# Under tmux, which shows no pictures and answers the device attributes
# itself, the result stays cells; asked for sixel, the program sends it.
source "$(dirname "$0")/tmux_session.bash"

design() {
  start_zelt 30
  t pipe-pane -t zelt -o "cat >>'$WORK/bytes'"
  to_menu
  t send-keys -t zelt 1 Enter 15 Enter 1 Enter 10 Enter 10 Enter
  wait_row 30 "Press <ENTER> to return to the MAIN MENU."
  sleep 0.3
}

REAL=$ZELT
rm -f "$WORK/bytes"
design
# The labels are cells of their own.
expect_row 8 "Vin"
grep -qaF $'\eP0;1;0q' "$WORK/bytes" && fail "a sixel picture was sent to tmux"
grep -qaF $'\e_Ga=T' "$WORK/bytes" && fail "a kitty picture was sent to tmux"
# Typed keys reach the line, and nothing else does.
t send-keys -t zelt 7
wait_until "the echo" row_has 30 "MAIN MENU.7"
[[ $(row 30 | sed 's/ *$//') == "                   Press <ENTER> to return to the MAIN MENU.7" ]] ||
  fail "row 30 holds more than the echo: '$(row 30)'"

cat >"$WORK/zelt-sixel" <<SCRIPT
#!/bin/sh
ZELT_GRAPHICS=sixel exec '$REAL' "\$@"
SCRIPT
chmod +x "$WORK/zelt-sixel"
ZELT=$WORK/zelt-sixel
rm -f "$WORK/bytes"
design
grep -qaF $'\eP0;1;0q' "$WORK/bytes" || fail "ZELT_GRAPHICS=sixel sent no sixel picture"
