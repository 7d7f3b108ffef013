# Every way out leaves the terminal as it was: settings (stty -g) equal to
# those before the start, alternate screen off. Ctrl+C ends with status 0,
# a terminating signal with 128 + its number, a crash by its signal (the
# shell reports 128 + n too). A stop gives the terminal back until the
# program is continued.
source "$(dirname "$0")/tmux_session.bash"

# how | exit status
cases=(
  "menu 3|0"
  "ctrl-c at the title|0"
  "ctrl-c in the menu|0"
  "TERM|143"
  "HUP|129"
  "INT|130"
  "QUIT|131"
  "SEGV|139"
  "ABRT|134"
  "stop and continue|0"
)
for c in "${cases[@]}"; do
  IFS='|' read -r how status <<<"$c"
  start_zelt 30
  wait_row 25 "Press <ENTER> to continue."
  case $how in
    "ctrl-c at the title") t send-keys -t zelt C-c ;;
    "ctrl-c in the menu")
      to_menu
      t send-keys -t zelt 1 2
      wait_row 15 "Selection is  12"
      t send-keys -t zelt C-c
      ;;
    "menu 3")
      to_menu
      t send-keys -t zelt 3 Enter
      ;;
    "stop and continue")
      to_menu
      kill -TSTP "$(zelt_pid)"
      wait_until "the terminal given back at the stop" \
        test "$(t display-message -p -t zelt '#{alternate_on}')" = 0
      kill -CONT "$(zelt_pid)"
      wait_row 25 "Make a selection from the MAIN MENU then <ENTER>."
      expect_row 6 "MAIN MENU"
      t send-keys -t zelt 3 Enter
      ;;
    *)
      to_menu
      kill "-$how" "$(zelt_pid)"
      ;;
  esac
  expect_exit "$status"
done
