# Shared by the end-to-end scripts (sourced after tmux_session.bash): the
# steps of a design pass on the dual supply form, from the menu onwards.

# Menu 1: the supply question of the form.
to_form() {
  t send-keys -t zelt 1 Enter
  wait_row 5 "Vcc (positive rail in volts)="
}

# Supply 15, input 1, gain 20: the clip question, waiting for Y or N.
to_clip() {
  to_form
  t send-keys -t zelt 15 Enter
  wait_row 8 "Maximum magnitude of input signal (in volts)="
  t send-keys -t zelt 1 Enter
  wait_row 10 "Desired Gain="
  t send-keys -t zelt 20 Enter
  wait_row 11 "Continue Y/N"
}

# Supply 15, input 1, gain 10, the given tolerance: the result panel.
to_result() {
  to_form
  t send-keys -t zelt 15 Enter
  wait_row 8 "Maximum magnitude of input signal (in volts)="
  t send-keys -t zelt 1 Enter
  wait_row 10 "Desired Gain="
  t send-keys -t zelt 10 Enter
  wait_row 12 "Resistor tolerance (1, 5, or 10)="
  t send-keys -t zelt "${1:-10}" Enter
}

to_panel() {
  to_result "$@"
  wait_row 30 "Press <ENTER> to return to the MAIN MENU."
}
