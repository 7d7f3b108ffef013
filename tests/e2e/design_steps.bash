# Shared by the end-to-end scripts (sourced after tmux_session.bash): the
# steps of a design pass on the dual supply form, from the menu onwards.

# answer KEYS ROW TEXT: KEYS and Enter, then ROW must come to show TEXT.
answer() {
  t send-keys -t zelt "$1" Enter
  wait_row "$2" "$3"
}

# Menu 1: the supply question of the form.
to_form() { answer 1 5 "Vcc (positive rail in volts)="; }

# Supply 15, input 1: the gain question.
to_gain() {
  to_form
  answer 15 8 "Maximum magnitude of input signal (in volts)="
  answer 1 10 "Desired Gain="
}

# Then gain 20: the clip question, waiting for Y or N.
to_clip() {
  to_gain
  answer 20 11 "Continue Y/N"
}

# Then gain 10 and the given tolerance: the result panel follows.
to_result() {
  to_gain
  answer 10 12 "Resistor tolerance (1, 5, or 10)="
  t send-keys -t zelt "${1:-10}" Enter
}

to_panel() {
  to_result "$@"
  wait_row 30 "Press <ENTER> to return to the MAIN MENU."
}
