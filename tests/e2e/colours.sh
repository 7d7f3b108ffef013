# The menu's colours as the terminal receives them: the 16 ANSI colours in
# PC order by default, the exact palette when the terminal takes 24-bit colour.
source "$(dirname "$0")/tmux_session.bash"

# COLORTERM | the box (yellow on blue) | the answer field (bright white on blue)
cases=(
  "|"$'\e[93m\e[44m'"|"$'\e[97m\e[44m'
  "truecolor|"$'\e[38;2;255;255;85m\e[48;2;0;0;170m'"|"$'\e[38;2;255;255;255m\e[48;2;0;0;170m'
  "24bit|"$'\e[38;2;255;255;85m\e[48;2;0;0;170m'"|"$'\e[38;2;255;255;255m\e[48;2;0;0;170m'
)
for c in "${cases[@]}"; do
  IFS='|' read -r colorterm box field <<<"$c"
  start_zelt 30 "$colorterm"
  to_menu
  t capture-pane -p -e -t zelt | sed -n 6p | grep -qF "$box" || fail "COLORTERM=$colorterm: box colours"
  t capture-pane -p -e -t zelt | sed -n 15p | grep -qF "Selection is $field   " ||
    fail "COLORTERM=$colorterm: answer field colours"
  t send-keys -t zelt 3 Enter
  expect_exit 0
done
