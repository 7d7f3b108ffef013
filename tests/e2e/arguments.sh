# Command line and the refusal to run without a terminal on both ends.
source "$(dirname "$0")/tmux_session.bash"
# With a display, no terminal means a window instead (window.sh).
unset DISPLAY WAYLAND_DISPLAY

# arguments | exit status | text expected on stdout | on stderr
cases=(
  "--help|0|usage: zelt|"
  "--version|0|zelt |"
  "--bogus|2||usage: zelt"
  "--help --version|2||usage: zelt"
  "help|2||usage: zelt"
  "--graphics=bogus|2||usage: zelt"
  "--graphics=cells --help|0|usage: zelt|"
  "--graphics=|2||usage: zelt"
)
for c in "${cases[@]}"; do
  IFS='|' read -r args status out err <<<"$c"
  set +e
  # shellcheck disable=SC2086  # the arguments split on purpose
  "$ZELT" $args >"$WORK/out" 2>"$WORK/err" </dev/null
  got=$?
  set -e
  [[ $got == "$status" ]] || fail "zelt $args: status $got, expected $status"
  [[ -z $out ]] || grep -qF -- "$out" "$WORK/out" || fail "zelt $args: stdout lacks '$out'"
  [[ -z $err ]] || grep -qF -- "$err" "$WORK/err" || fail "zelt $args: stderr lacks '$err'"
  [[ -n $out || ! -s $WORK/out ]] || fail "zelt $args: unexpected stdout"
done

# The choice of graphics from the environment is checked like an option.
set +e
ZELT_GRAPHICS=pixels "$ZELT" --version >"$WORK/out" 2>"$WORK/err" </dev/null
got=$?
set -e
[[ $got == 2 ]] || fail "ZELT_GRAPHICS=pixels: status $got, expected 2"
grep -qF "ZELT_GRAPHICS must be sixel, kitty or cells" "$WORK/err" || fail "ZELT_GRAPHICS=pixels: stderr $(cat "$WORK/err")"

# Not a terminal: stdin, then stdout, redirected.
expect_refusal() {
  [[ $(cat "$WORK/status") == "exit=2" ]] || fail "$1: status $(cat "$WORK/status")"
  [[ $(cat "$WORK/err") == "zelt: needs an interactive terminal" ]] || fail "$1: stderr $(cat "$WORK/err")"
  [[ ! -s $WORK/out ]] || fail "$1: wrote to stdout"
}
rm -f "$WORK/status"
set +e
"$ZELT" >"$WORK/out" 2>"$WORK/err" </dev/null
echo "exit=$?" >"$WORK/status"
set -e
expect_refusal "stdin not a terminal"

rm -f "$WORK/status"
t new-session -d -s zelt -x 80 -y 30 \
  "'$ZELT' >'$WORK/out' 2>'$WORK/err'; echo exit=\$? >'$WORK/status'; exec sleep 600"
wait_until "the refusal" test -s "$WORK/status"
expect_refusal "stdout not a terminal"
