# The program in a window on an X server of its own: typed through the
# window system, every screen must be the headless golden picture pixel for
# pixel at the window's whole scale, letterboxed in black; closing the
# window ends the program with status 0; without a display it says so.
source "$(dirname "$0")/tmux_session.bash"
require Xvfb xdotool xwd
# The window system's libraries (X11, audio) keep allocations of their own
# to the end, from code that is unloaded by then, and LeakSanitizer's tracer
# can crash on their threads: leaks are not looked for here, the rest is.
export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"

TOOLS=$(dirname "$ZELT")/tests
GOLDEN=$(cd "$(dirname "$0")/../golden" && pwd)
XVFB_PID=""
unset WAYLAND_DISPLAY

source "$(dirname "$0")/processes.bash"
stop_all() {
  local status=$?
  # The program's pid, once it has started.
  stop_processes $(cat "$WORK/pid" 2>/dev/null || true) $XVFB_PID
  cleanup "$status"
}
trap stop_all EXIT

fail() {
  echo "FAIL: $*" >&2
  if [[ -s $WORK/shot.xwd ]]; then
    local keep
    keep=$(dirname "$ZELT")/window-failure.png
    "$TOOLS/zelt_xwd_check" "$GOLDEN/title_screen.png" --save "$keep" <"$WORK/shot.xwd" >/dev/null 2>&1 || true
    echo "--- last screenshot: $keep" >&2
  fi
  [[ -s $WORK/err ]] && { echo "--- program's stderr:" >&2; cat "$WORK/err" >&2; }
  exit 1
}

source "$(dirname "$0")/xvfb.bash"
start_xvfb 1280x1024x24

# start_window COMMAND...: the program in $WORK, no terminal on either end.
start_window() {
  rm -f "$WORK/status" "$WORK/pid"
  (
    cd "$WORK"
    "$@" </dev/null >"$WORK/out" 2>"$WORK/err" &
    echo $! >"$WORK/pid"
    wait $! && echo "exit=0" >"$WORK/status" || echo "exit=$?" >"$WORK/status"
  ) &
  wait_until "the program to start" test -s "$WORK/pid"
  wait_until "the window to take the focus" focus_window
}
# A window found can be gone by the time it is focused (one the library
# makes and drops while it starts): find it again until one takes it.
focus_window() {
  WIN=$(xdotool search --all --onlyvisible --pid "$(cat "$WORK/pid")" --name . 2>/dev/null | head -1)
  [[ -n $WIN ]] && timeout 5 xdotool windowfocus --sync "$WIN" 2>/dev/null
}

# expect_picture GOLDEN CURSOR PLACEMENT: waits until the window shows
# tests/golden/GOLDEN.png with the cursor (row,col,shape,colour) drawn in,
# scaled and placed as "scale S at X,Y".
expect_picture() {
  local golden=$1 cursor=$2 placed=$3 deadline=$((SECONDS + LIMIT))
  until xwd -silent -id "$WIN" >"$WORK/shot.xwd" 2>/dev/null &&
    "$TOOLS/zelt_xwd_check" "$GOLDEN/$golden.png" --cursor "$cursor" <"$WORK/shot.xwd" >"$WORK/check" 2>"$WORK/check.err"; do
    ((SECONDS < deadline)) || fail "the window does not show $golden: $(cat "$WORK/check.err")"
    sleep 0.2
  done
  [[ $(cat "$WORK/check") == "$placed" ]] || fail "$golden shown $(cat "$WORK/check"), expected $placed"
}

keys() { xdotool key --delay 20 "$@"; }
# answer TEXT...: each typed, then Enter.
answer() {
  for a in "$@"; do
    xdotool type --delay 20 "$a"
    keys Return
  done
}

expect_exit_0() {
  wait_until "the program to end" test -s "$WORK/status"
  [[ $(cat "$WORK/status") == "exit=0" ]] || fail "$1: $(cat "$WORK/status")"
  [[ ! -s $WORK/out ]] || fail "$1: wrote to stdout: $(cat "$WORK/out")"
  [[ ! -s $WORK/err ]] || fail "$1: wrote to stderr"
}

# --window: a whole session, at twice the size on this 1280 x 1024 display.
start_window "$ZELT" --window
expect_picture title_screen 25,55,underline,15 "scale 2 at 0,80"
keys Return
expect_picture main_menu 15,40,underline,15 "scale 2 at 0,80"
answer 1 15 1 10 10
expect_picture result_dual_ne531n 30,61,underline,14 "scale 2 at 0,0"

# F12 keeps the screen in the current directory and says so in the title.
keys F12
wait_until "the snapshot" compgen -G "$WORK/zelt-*.png" >/dev/null
snap=$(basename "$(compgen -G "$WORK/zelt-*.png" | head -1)")
wait_until "the title to confirm $snap" test "$(xdotool getwindowname "$WIN")" = "zelt: saved $snap"

keys Return
expect_picture main_menu 15,40,underline,15 "scale 2 at 0,80"
wait_until "the program's title back" test "$(xdotool getwindowname "$WIN")" = ZELT
keys Insert
expect_picture main_menu 15,40,halfblock,15 "scale 2 at 0,80"
keys Insert

# The single-supply answers, edited on the way with the editing keys:
# 19 -> Home Del -> 9; .5 -> Left Ins 000 -> .0005; 100x -> Backspace -> 100;
# 5 junk -> Ctrl+Left Ctrl+End -> "5 ".
answer 2
xdotool type --delay 20 19
keys Home Delete Return
xdotool type --delay 20 .5
keys Left Insert
answer 000
xdotool type --delay 20 100x
keys BackSpace Return
xdotool type --delay 20 "5 junk"
keys ctrl+Left ctrl+End Return
expect_picture result_single_lf351n 30,61,underline,14 "scale 2 at 0,0"

# A smaller window: back to the picture's own size, centred in black.
xdotool windowsize "$WIN" 1000 700
expect_picture result_single_lf351n 30,61,underline,14 "scale 1 at 180,110"
keys Return
expect_picture main_menu 15,40,underline,15 "scale 1 at 180,150"

# Closed as a window manager closes it.
"$TOOLS/zelt_x11_close" "$WIN"
expect_exit_0 "closing the window"

# No terminal but a display (a launcher): the window opens by itself, and
# Ctrl+C in it ends the program as on a terminal.
start_window "$ZELT"
expect_picture title_screen 25,55,underline,15 "scale 2 at 0,80"
keys Return
expect_picture main_menu 15,40,underline,15 "scale 2 at 0,80"
keys ctrl+c
expect_exit_0 "Ctrl+C in the window"

# Installed, the desktop entry starts it: the window, the tables beside it.
cmake --install "$(dirname "$ZELT")" --prefix "$WORK/prefix" >/dev/null
entry=$WORK/prefix/share/applications/zelt.desktop
[[ -f $entry ]] || fail "no desktop entry installed"
grep -qx "Terminal=false" "$entry" || fail "the desktop entry asks for a terminal"
icon=$(sed -n 's/^Icon=//p' "$entry")
[[ -f $WORK/prefix/share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "no icon '$icon' installed"
launch=$(sed -n 's/^Exec=//p' "$entry")
# shellcheck disable=SC2086  # the Exec line splits into words, as a launcher splits it
start_window env PATH="$WORK/prefix/bin:$PATH" $launch
expect_picture title_screen 25,55,underline,15 "scale 2 at 0,80"
keys Return
answer 1 15 1 10 10
expect_picture result_dual_ne531n 30,61,underline,14 "scale 2 at 0,0"
"$TOOLS/zelt_x11_close" "$WIN"
expect_exit_0 "closing the installed program's window"

# No display: --window says so; without a terminal the old refusal stands.
dead=":$(($(cat "$WORK/display") + 4000))"
[[ ! -e /tmp/.X11-unix/X${dead#:} ]] || fail "display $dead unexpectedly exists"
# environment | arguments | stderr (a prefix)
cases=(
  "-u DISPLAY|--window|zelt: no display for a window (neither DISPLAY nor WAYLAND_DISPLAY is set)"
  "DISPLAY=$dead|--window|zelt: cannot open a window on display $dead (DISPLAY): "
  "-u DISPLAY WAYLAND_DISPLAY=zelt-none XDG_RUNTIME_DIR=$WORK|--window|zelt: cannot open a window on display zelt-none (WAYLAND_DISPLAY): "
  "DISPLAY=$dead WAYLAND_DISPLAY=zelt-none XDG_RUNTIME_DIR=$WORK|--window|zelt: cannot open a window on display $dead (DISPLAY) or zelt-none (WAYLAND_DISPLAY): "
  "-u DISPLAY||zelt: needs an interactive terminal"
  "DISPLAY=$dead||zelt: needs an interactive terminal"
)
for c in "${cases[@]}"; do
  IFS='|' read -r environment args err <<<"$c"
  set +e
  # shellcheck disable=SC2086  # both split on purpose
  timeout 10 env $environment "$ZELT" $args </dev/null >"$WORK/out" 2>"$WORK/err"
  got=$?
  set -e
  [[ $got == 2 ]] || fail "env $environment zelt $args: status $got, expected 2"
  [[ $(head -c ${#err} "$WORK/err") == "$err" ]] || fail "env $environment zelt $args: stderr $(cat "$WORK/err")"
  [[ $(wc -l <"$WORK/err") == 1 ]] || fail "env $environment zelt $args: more than one line on stderr"
  [[ ! -s $WORK/out ]] || fail "env $environment zelt $args: wrote to stdout"
done
