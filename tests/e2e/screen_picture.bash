# Shared by the end-to-end scripts (sourced after tmux_session.bash): the
# screen as a whole, to tell whether something left it as it was.

# The rows with their colours, and where the cursor is when it shows.
picture() {
  t capture-pane -p -e -t zelt
  t display-message -p -t zelt '#{?cursor_flag,cursor at #{cursor_x}:#{cursor_y},no cursor}'
}

# settle_picture: waits until two looks a moment apart agree; the screen is
# then in $before. unchanged: the screen is still that one.
before=""
looks_settled() {
  local last=$before
  sleep 0.1
  before=$(picture)
  [[ $before == "$last" ]]
}
settle_picture() {
  before=$(picture)
  wait_until "the screen to settle" looks_settled
}
unchanged() { [[ $(picture) == "$before" ]]; }
