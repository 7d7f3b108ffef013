# A terminal that reads nothing (a stopped reader, a full pseudo-terminal)
# never holds the program: a terminating signal ends it within a second,
# with status 128 + its number, even though the terminal takes none of the
# bytes that would put it back.
set -euo pipefail
ZELT=$(realpath "$1")
TOOL=$(dirname "$ZELT")/tests/zelt_stalled_reader
[[ -x $TOOL ]] || { echo "FAIL: no $TOOL" >&2; exit 1; }
for sig in TERM INT HUP QUIT; do
  n=$(kill -l "$sig")
  rc=0
  "$TOOL" "$ZELT" "$n" || rc=$?
  ((rc != 77)) || exit 77
  ((rc == 0)) || { echo "FAIL: SIG$sig with the terminal blocked" >&2; exit 1; }
done
