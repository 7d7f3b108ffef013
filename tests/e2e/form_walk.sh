# A walk through the entry form on the real terminal: editing keys, a
# refusal and its acknowledgement, the clip question answered N then Y, the
# computing notice, M back to the menu, and the end.
source "$(dirname "$0")/tmux_session.bash"

start_zelt 30
to_menu
t send-keys -t zelt 1 Enter
wait_row 3 "DUAL SUPPLY"
expect_row 5 "Vcc (positive rail in volts)="
expect_row 6 "-Vee assumed to be same value opposite polarity."
expect_row 25 "Provide the required parameters then <ENTER>;     <M> for MAIN MENU"

# "5", Home, Ins, "1" gives 15; End, x, Backspace takes the x away again.
t send-keys -t zelt 5 Home IC 1 End x BSpace
wait_until "the edited supply answer" test "$(row 5 | sed 's/ *$//')" = "        Vcc (positive rail in volts)=  15"
t send-keys -t zelt Enter
wait_row 8 "Maximum magnitude of input signal (in volts)="

t send-keys -t zelt 20 Enter
wait_row 8 "The input can not be more then 14"
expect_row 9 "Press <ENTER> to try agian."
t send-keys -t zelt Enter
wait_row 8 "Maximum magnitude of input signal (in volts)="
t send-keys -t zelt 1 Enter
wait_row 10 "Desired Gain="

t send-keys -t zelt 20 Enter
wait_row 10 "The gain you have selected will clip the output."
expect_row 11 "Continue Y/N"
# Keys other than Y and N do nothing and show nothing.
t send-keys -t zelt x Enter
sleep 0.3
expect_row 10 "The gain you have selected will clip the output."
t send-keys -t zelt n
wait_row 10 "Desired Gain="
t send-keys -t zelt 30 Enter
wait_row 11 "Continue Y/Nn"
t send-keys -t zelt y
wait_row 12 "Resistor tolerance (1, 5, or 10)="
expect_row 13 "On <ENTER> computer defualts to 1%."
expect_row 10 "The gain you have selected will clip the output."

t send-keys -t zelt 10 Enter
# The design pass ends on the result; Enter goes back to the menu.
wait_row 30 "Press <ENTER> to return to the MAIN MENU."
t send-keys -t zelt Enter
wait_row 25 "Make a selection from the MAIN MENU then <ENTER>."

# M at a question goes straight back to the menu.
t send-keys -t zelt 2 Enter
wait_row 3 "SINGLE SUPPLY"
t send-keys -t zelt m Enter
wait_row 25 "Make a selection from the MAIN MENU then <ENTER>."
t send-keys -t zelt 3 Enter
expect_exit 0
