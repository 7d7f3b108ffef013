# Pasted or typed escape sequences never reach the terminal: a bracketed
# paste arrives as plain characters (its Esc bytes dropped), an escape
# sequence typed outside a paste is swallowed whole, and a line break in a
# paste is Enter.
source "$(dirname "$0")/tmux_session.bash"

field() { row 15 | cut -c40-; }
field_is() { [[ $(field | sed 's/ *$//') == "$1" ]]; }
wait_field() { wait_until "the answer field to hold '$1'" field_is "$1"; }

start_zelt 30
to_menu

t set-buffer -b zelt $'\e[31mX\e[2J\e]0;owned\a'
t paste-buffer -p -b zelt -t zelt
wait_field "[31mX[2J]0;owned"
expect_row 6 "MAIN MENU"
t capture-pane -p -e -t zelt | sed -n 15p | grep -qE $'\e\\[(31|91|38;2;170;0;0)m' && fail "pasted text turned red"
[[ $(t display-message -p -t zelt '#{pane_title}') == *owned* ]] && fail "paste set the title"

# Esc (after its pause) clears the line; a typed sequence is swallowed.
t send-keys -t zelt Escape
wait_field ""
t send-keys -t zelt -l $'\e[2J'
t send-keys -t zelt Z
wait_field "Z"
expect_row 6 "MAIN MENU"
expect_row 25 "Make a selection from the MAIN MENU then <ENTER>."

# A pasted line ends the entry like Enter.
t send-keys -t zelt Escape
wait_field ""
t set-buffer -b zelt $'3\n'
t paste-buffer -p -b zelt -t zelt
expect_exit 0
