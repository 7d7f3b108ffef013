# `zelt design` as a user runs it: no terminal needed, the tables found
# beside the program, the report on stdout and refusals on stderr.
source "$(dirname "$0")/tmux_session.bash"

run() {
  set +e
  "$ZELT" design "$@" >"$WORK/out" 2>"$WORK/err" </dev/null
  status=$?
  set -e
}

run --supply 15 --input 1 --gain 10 --tolerance 10
[[ $status == 0 ]] || fail "ordinary design: status $status, stderr $(cat "$WORK/err")"
[[ ! -s $WORK/err ]] || fail "ordinary design wrote to stderr: $(cat "$WORK/err")"
expected=(
  "  R1      22 KΩ"
  "  R2      220 KΩ"
  "  R3      27 KΩ"
  "  IC1     NE531N"
  "  Vout   +- 10 V(max)"
  "  Vin     1 Vdc(max)"
  "  Vcc/ee  +- 15 Vdc"
  "  Gain      10"
)
for i in "${!expected[@]}"; do
  got=$(sed -n "$((i + 1))p" "$WORK/out")
  [[ $got == "${expected[$i]}" ]] || fail "line $((i + 1)): '$got', expected '${expected[$i]}'"
done
# The lines after the panel are held whole by the in-process test
# (DesignCommand.OrdinaryExampleRealGainAndBetterPair).

run --supply 15 --input 1 --gain 10 --json
[[ $status == 0 ]] || fail "json: status $status"
[[ $(head -c1 "$WORK/out") == "{" && $(tail -n1 "$WORK/out") == "}" ]] || fail "json: not one object"
grep -qF '"R1": " 22.6 KΩ"' "$WORK/out" || fail "json: no 1 % R1 in: $(cat "$WORK/out")"

run --supply 12 --input 1 --gain 20
[[ $status == 2 ]] || fail "clipping gain: status $status"
[[ ! -s $WORK/out ]] || fail "clipping gain: wrote a report"
[[ $(head -n1 "$WORK/err") == "The gain you have selected will clip the output." ]] ||
  fail "clipping gain: stderr $(cat "$WORK/err")"

run --supply 12 --input 1 --gain 20 --allow-clip
[[ $status == 0 ]] || fail "--allow-clip: status $status"
grep -qxF "  Vout   +- 11 V(max)" "$WORK/out" || fail "--allow-clip: $(cat "$WORK/out")"

run --supply 4 --input 1 --gain 2
[[ $status == 2 && $(cat "$WORK/err") == "Supply voltage can not be less then 5 volts." ]] ||
  fail "low supply: status $status, stderr $(cat "$WORK/err")"

"$ZELT" --help >"$WORK/help"
grep -qF "zelt design --supply" "$WORK/help" || fail "--help does not show design"
