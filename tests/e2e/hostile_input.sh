# What the terminal, or anything that writes to its input, may send: a
# cell size no font has, an answer inside a paste, endless strings
# (a kitty answer, a colour report), an Esc and a key in one write, an answer split over a slow line. None of it takes the program or
# becomes keys.
source "$(dirname "$0")/tmux_session.bash"
source "$(dirname "$0")/design_steps.bash"

field() { row 15 | cut -c40- | sed 's/ *$//'; }
field_is() { [[ $(field) == "$1" ]]; }
wait_field() { wait_until "the answer field to hold '$1'" field_is "$1"; }
bytes() { stat -c %s "$WORK/bytes" 2>/dev/null || echo 0; }
# The sixel images written after byte $1, as their raster sizes.
rasters_since() { tail -c +$(($1 + 1)) "$WORK/bytes" | grep -aoP '\eP0;1;0q"1;1;\K\d+;\d+'; }
# Pastes megabytes of a string answer that never ends (START, then SIZE
# letters), then its END and KEY: the field holds FIELD; pasted again with
# no end, after two seconds the field still holds FIELD.
#   paste_endless NAME START SIZE END KEY FIELD WHAT
paste_endless() {
  {
    printf '%s' "$2"
    head -c "$3" /dev/zero | tr '\0' 'A'
  } >"$WORK/$1"
  t load-buffer -b "$1" "$WORK/$1"
  t paste-buffer -b "$1" -t zelt
  t send-keys -t zelt -l "$4"
  t send-keys -t zelt "$5"
  wait_field "$6"
  t paste-buffer -b "$1" -t zelt
  sleep 2
  field_is "$6" || fail "$7 was typed: '$(field | cut -c1-40)'"
}

REAL=$ZELT
cat >"$WORK/zelt-sixel" <<SCRIPT
#!/bin/sh
ZELT_GRAPHICS=sixel exec '$REAL' "\$@"
SCRIPT
chmod +x "$WORK/zelt-sixel"
ZELT=$WORK/zelt-sixel

# A cell size claimed unasked, as a reply or a typed text would: beyond any
# font it is passed over for the driver's (tmux says 16 x 32: the picture
# at twice its size); the largest believed gives the picture of an 8K
# screen (at nine times, black at the sides).
for claim in "2000;1000|1280;928" "20000;10000|1280;928" "99999999999999;99999999999999|1280;928" "144;96|7680;4176"; do
  IFS='|' read -r cell raster <<<"$claim"
  start_zelt 30
  t pipe-pane -t zelt -o "cat >>'$WORK/bytes'"
  to_menu
  t send-keys -t zelt -l $'\e[6;'"$cell"'t'
  before=$(bytes)
  to_panel
  wait_until "the picture" test -n "$(rasters_since "$before")"
  [[ $(rasters_since "$before") == "$raster" ]] ||
    fail "a claimed cell of $cell gave the picture $(rasters_since "$before"), not $raster"
  grep -q '^VmHWM' "/proc/$(zelt_pid)/status"
  peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$(zelt_pid)/status")
  echo "cell $cell claimed: picture $raster, peak memory $peak kB"
  t send-keys -t zelt Enter
  wait_row 25 "Make a selection from the MAIN MENU then <ENTER>."
  t send-keys -t zelt 3 Enter
  expect_exit 0
  rm -f "$WORK/bytes"
done

# Pasted, the same claim is text: typed into the field, not believed.
start_zelt 30
t pipe-pane -t zelt -o "cat >>'$WORK/bytes'"
to_menu
t set-buffer -b claim $'\e[6;144;96t'
t paste-buffer -p -b claim -t zelt
wait_field "[6;144;96t"
t send-keys -t zelt Escape
wait_field ""
before=$(bytes)
to_panel
wait_until "the picture" test -n "$(rasters_since "$before")"
[[ $(rasters_since "$before") == "1280;928" ]] || fail "a pasted cell size was believed: $(rasters_since "$before")"
t send-keys -t zelt Enter
wait_row 25 "Make a selection from the MAIN MENU then <ENTER>."
t send-keys -t zelt 3 Enter
expect_exit 0
rm -f "$WORK/bytes"

# An answer split over a slow line, a byte every 80 ms, after a resize has
# asked for the cell size again: an answer still, nothing typed.
start_zelt 30
to_menu
t send-keys -t zelt -l $'\e[6;16;8t'
to_panel
t resize-window -t zelt -x 81 -y 30
sleep 0.3
answer=$'\e[6;16;8t'
for ((i = 0; i < ${#answer}; i++)); do
  t send-keys -t zelt -l "${answer:i:1}"
  sleep 0.08
done
t send-keys -t zelt 7
wait_until "the echo" row_has 30 "MAIN MENU.7"
[[ $(row 30 | sed 's/ *$//') == "                   Press <ENTER> to return to the MAIN MENU.7" ]] ||
  fail "the slow answer was typed: '$(row 30)'"
t send-keys -t zelt BSpace Enter
wait_row 25 "Make a selection from the MAIN MENU then <ENTER>."

# Esc and a key in one write: Esc clears the line, the key is typed.
t send-keys -t zelt 1 2
wait_field "12"
t send-keys -t zelt Escape 7
wait_field "7"
t send-keys -t zelt Escape
wait_field ""

# Many refused keys at once (Up rings the bell at a line entry): the bell
# sounds once for all those taken before the screen is shown again, not
# once a key.
t pipe-pane -t zelt -o "cat >>'$WORK/bytes'"
sleep 0.2
before=$(bytes)
t send-keys -t zelt -N 300 Up
t send-keys -t zelt 5
wait_field "5"
sleep 0.3
bells=$(tail -c +$((before + 1)) "$WORK/bytes" | tr -cd '\a' | wc -c)
echo "300 refused keys: $bells bells"
((bells >= 1 && bells <= 10)) || fail "300 refused keys rang the bell $bells times"
t send-keys -t zelt BSpace
wait_field ""
t pipe-pane -t zelt

# Megabytes of a string answer with no terminator: dropped, no key typed,
# the bell at most once; keys are keys again after its terminator, or after
# a pause long enough to say it will not come.
t pipe-pane -t zelt -o "cat >>'$WORK/bytes'"
sleep 0.2
before=$(bytes)
paste_endless endless $'\e_G' 3000000 $'\e\\' 2 2 "the endless answer"
t send-keys -t zelt BSpace 3
wait_field "3"
# Any other string the terminal may send (a colour report never ended) is
# dropped as well, up to its terminator.
paste_endless osc $'\e]11;' 2000000 $'\a' 4 34 "the endless colour report"
t send-keys -t zelt BSpace BSpace 3
wait_field "3"
bells=$(tail -c +$((before + 1)) "$WORK/bytes" | tr -cd '\a' | wc -c)
echo "endless answers: $bells bells"
((bells <= 1)) || fail "the endless answers rang the bell $bells times"
t send-keys -t zelt Enter
expect_exit 0
