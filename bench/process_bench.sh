#!/bin/sh
# Whole-process figures of the built program through a pseudo-terminal:
# start-up beside a one-line printf (the floor) and dialog --msgbox, then
# bytes per screen and per echoed key, CPU while idle, peak memory.
# The Debian package's program starts in the same run where one is built
# (make deb; DEB names another .deb): unpacked into BUILD_DIR/packaged, it
# runs as installed, with its tables beside it.
# usage: bench/process_bench.sh [BUILD_DIR] [RUNS]
set -e
build=${1:-build}
runs=${2:-300}
command -v dialog >/dev/null 2>&1 || echo "process_bench: dialog not installed, its column is left out" >&2
deb=${DEB:-$(ls build-deb/zelt_*_"$(dpkg --print-architecture 2>/dev/null)".deb 2>/dev/null | head -n 1)}
packaged=
if [ -n "$deb" ] && [ -f "$deb" ]; then
  rm -rf "$build/packaged"
  dpkg-deb -x "$deb" "$build/packaged"
  packaged=$build/packaged/usr/bin/zelt
else
  echo "process_bench: no Debian package (make deb), its row is left out" >&2
fi
# Each program timed is copied anew first: a file that has sat in the page
# cache a while, or that dpkg-deb wrote in pieces, starts up to 0.12 ms
# later than the same bytes written at once, which would swamp the
# difference between the two.
fresh=$build/fresh
rm -rf "$fresh"
mkdir -p "$fresh/built" "$fresh/packaged"
cp "$build/zelt" "$fresh/built/zelt"
[ -z "$packaged" ] || cp "$packaged" "$fresh/packaged/zelt"
"$build/bench/zelt_process_bench" startup "$runs" "$fresh/built/zelt" ${packaged:+"$fresh/packaged/zelt"}
echo
"$build/bench/zelt_process_bench" session "$build/zelt"
