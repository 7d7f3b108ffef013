#!/usr/bin/env bash
# The libraries the loader maps at every start: none that only a picture
# needs (libpng, zlib, opened then), nor libtinfo (terminfo is read without
# it), nor the C++ runtime where the programs carry it. Fails on a program whose dynamic section names one.
#   tests/link/needed.sh FORBIDDEN_REGEX PROGRAM...
set -euo pipefail
forbidden=$1
shift
command -v readelf >/dev/null || {
  echo "needed: SKIP: no readelf"
  exit 77
}
status=0
for program in "$@"; do
  needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
  [[ -n $needed ]] || {
    echo "needed: FAIL: $program names no library (not a dynamic program?)" >&2
    status=1
  }
  if bad=$(grep -E "$forbidden" <<<"$needed"); then
    echo "needed: FAIL: $program loads $(tr '\n' ' ' <<<"$bad")at every start" >&2
    status=1
  fi
  echo "$program: $(tr '\n' ' ' <<<"$needed")"
done
exit $status
