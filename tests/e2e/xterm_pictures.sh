# The result as a sixel picture in a real xterm (VT340, Unifont: 8 x 16
# cells) on a virtual X display: the screenshot is the golden picture, the
# echo of a key on row 30 is a few bytes of cells, a resize brings the
# picture back, the menu takes it away; at 6 x 13 cells it is shrunk, at
# 10 x 20 shown 1:1 and centred, at 17 x 33 at twice its size. Skips when a
# tool is missing or no X server can be started.
set -euo pipefail
export LC_ALL=C.UTF-8

ZELT=$(realpath "$1")
CHECK=$(dirname "$ZELT")/tests/zelt_xwd_match
GOLDEN=$(realpath "$(dirname "$0")/../golden")
FONT='-gnu-unifont-medium-r-normal-sans-16-160-75-75-c-80-iso10646-1'
LIMIT=${ZELT_E2E_LIMIT:-20}
source "$(dirname "$0")/skip.bash"
require Xvfb xterm xwd xdotool script
WORK=$(mktemp -d)
XVFB_PID="" XTERM_PID=""

source "$(dirname "$0")/processes.bash"
cleanup() {
  stop_processes $XTERM_PID $XVFB_PID
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

source "$(dirname "$0")/xvfb.bash"
start_xvfb 1920x1080x24

[[ -x $CHECK ]] || fail "no $CHECK"

# start_xterm FONT or start_xterm FONT-OPTIONS...: no borders, so the
# window's pixel (0, 0) is the top left cell's. Everything the program
# writes is kept in $WORK/out.
start_xterm() {
  local font=("$@")
  ((${#font[@]} > 1)) || font=(-fn "$1")
  rm -f "$WORK/out"
  (cd "$WORK" && exec xterm -ti vt340 "${font[@]}" -geometry 80x30+0+0 -b 0 -bw 0 +sb -bg black -fg white \
    -xrm 'XTerm*cursorBlink: false' -xrm 'XTerm*maxGraphicSize: 2000x2000' \
    -e script -q -f -c "$ZELT" "$WORK/out" 2>"$WORK/xterm.log") &
  XTERM_PID=$!
  wait_until "the title screen" out_has "This program computes"
  window=$(xdotool search --sync --pid "$XTERM_PID" | head -1)
  xdotool windowfocus --sync "$window"
}
# xterm closes when the program ends; here its end is what is waited for.
end_program() {
  keys Return 3 Return
  local deadline=$((SECONDS + LIMIT))
  while kill -0 "$XTERM_PID" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "timed out waiting for the end of the program"
    sleep 0.1
  done
  XTERM_PID=""
}

wait_until() {
  local what=$1
  shift
  local deadline=$((SECONDS + LIMIT))
  until "$@"; do
    ((SECONDS < deadline)) || fail "timed out waiting for $what"
    kill -0 "$XTERM_PID" 2>/dev/null || fail "xterm ended while waiting for $what: $(cat "$WORK/xterm.log")"
    sleep 0.1
  done
}
out_has() { grep -qaF -- "$1" "$WORK/out" 2>/dev/null; }
size() { stat -c %s "$WORK/out"; }
# The program has written since byte $1 and then nothing for 0.4 s.
settled_after() {
  local before=$1 now
  now=$(size)
  ((now > before)) || return 1
  sleep 0.4
  [[ $(size) == "$now" ]]
}
keys() {
  xdotool key --delay 20 "$@"
}
shot() { xwd -root -silent >"$WORK/$1.xwd"; }
# Sixel images written after byte $1.
sixels_since() { tail -c +$(($1 + 1)) "$WORK/out" | grep -aoF $'\eP0;1;0q' | wc -l; }

start_xterm "$FONT"

# A design pass: dual supply, 15 V, 1 V, gain 10, 10 %.
before=$(size)
keys Return 1 Return 1 5 Return 1 Return 1 0 Return 1 0 Return
wait_until "the result" out_has "Press <ENTER> to return to the MAIN MENU."
wait_until "the picture" settled_after "$before"
[[ $(sixels_since "$before") == 1 ]] || fail "expected one sixel picture, found $(sixels_since "$before")"
picture=$(grep -aoP '\eP0;1;0q[^\e]*' "$WORK/out" | head -1 | wc -c)
echo "sixel picture: $picture bytes"
shot result
# The cursor waits in row 30, column 61, after the prompt.
"$CHECK" match "$WORK/result.xwd" "$GOLDEN/result_dual_ne531n.png" 30,61 ||
  fail "the screen is not the golden result picture"

# A typed key: its echo on row 30 only.
before=$(size)
keys 7
wait_until "the echo" settled_after "$before"
echo_bytes=$(($(size) - before))
echo "echo of a key: $echo_bytes bytes"
((echo_bytes < 1024)) || fail "the echo took $echo_bytes bytes"
tail -c "$echo_bytes" "$WORK/out" | grep -qaF $'\eP' && fail "the echo sent a picture"
shot echo
"$CHECK" match "$WORK/echo.xwd" "$GOLDEN/result_dual_ne531n.png" 30,61 30,62 ||
  fail "the picture changed with the echo"

# Too small a window shows the notice; back at 80 x 30 the picture returns.
before=$(size)
xdotool windowsize "$window" 560 480
wait_until "the size notice" out_has "This one is 70 x 30."
xdotool windowsize "$window" 640 480
wait_until "the redrawn picture" settled_after "$before"
[[ $(sixels_since "$before") == 1 ]] || fail "the picture was not sent again after the resize"
shot resized
"$CHECK" match "$WORK/resized.xwd" "$GOLDEN/result_dual_ne531n.png" 30,61 30,62 ||
  fail "the picture after the resize is not the golden one"

# A long answer scrolls rows 1-29: the terminal scrolls the picture, and
# the screen is the program's own picture of it (F12 keeps that in a file).
before=$(size)
keys 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9
wait_until "the scroll" settled_after "$before"
scroll_bytes=$(($(size) - before))
echo "answer that scrolls: $scroll_bytes bytes"
out_has $'\e[1;29r' || fail "the scroll was not left to the terminal"
((scroll_bytes < 4096)) || fail "the scroll took $scroll_bytes bytes"
shot scrolled
keys F12
wait_until "the snapshot" bash -c "ls '$WORK'/zelt-*.png >/dev/null 2>&1"
# The answer goes on in row 29, which the line end on row 30 scrolled up.
"$CHECK" match "$WORK/scrolled.xwd" "$(ls "$WORK"/zelt-*.png | head -1)" 29,7 ||
  fail "the scrolled picture is not the program's"

# Back to the menu: the picture is gone, below the 25 rows too.
before=$(size)
keys Return
wait_until "the menu" settled_after "$before"
shot menu
"$CHECK" black "$WORK/menu.xwd" 0 400 640 80 || fail "the picture outlived the graphics screen"

# A second design, single supply, LF351N: a whole new picture.
before=$(size)
keys 2 Return 9 Return period 0 0 0 5 Return 1 0 0 Return 5 Return
wait_until "the second result" settled_after "$before"
[[ $(sixels_since "$before") == 1 ]] || fail "expected a new sixel picture"
shot single
"$CHECK" match "$WORK/single.xwd" "$GOLDEN/result_single_lf351n.png" 30,61 ||
  fail "the screen is not the golden single-supply picture"

end_program

# Cells of other sizes, as the window's size tells them: 6 x 13 (the
# server's own font) shrinks the picture by whole pixels, line for line;
# 10 x 20 and 17 x 33 (DejaVu Sans Mono at 12 and 20 points) show it 1:1
# and at twice its size, centred on black.
for font in "6x13" "-fa|DejaVu Sans Mono|-fs|12" "-fa|DejaVu Sans Mono|-fs|20"; do
  IFS='|' read -r -a options <<<"$font"
  start_xterm "${options[@]}"
  read -r width height < <(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
  cw=$((width / 80)) ch=$((height / 30))
  before=$(size)
  keys Return 1 Return 1 5 Return 1 Return 1 0 Return 1 0 Return
  wait_until "the result" out_has "Press <ENTER> to return to the MAIN MENU."
  wait_until "the picture" settled_after "$before"
  shot other
  "$CHECK" scaled "$WORK/other.xwd" "$GOLDEN/result_dual_ne531n.png" "$cw" "$ch" ||
    fail "the picture at $cw x $ch cells is not the golden one laid out"
  echo "cells of $cw x $ch: the picture as laid out"
  end_program
done
echo "PASS"
