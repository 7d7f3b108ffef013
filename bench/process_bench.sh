#!/bin/sh
# Whole-process figures of the built program through a pseudo-terminal:
# start-up beside a one-line printf (the floor) and dialog --msgbox, then
# bytes per screen and per echoed key, CPU while idle, peak memory.
# usage: bench/process_bench.sh [BUILD_DIR] [RUNS]
set -e
build=${1:-build}
runs=${2:-300}
command -v dialog >/dev/null 2>&1 || echo "process_bench: dialog not installed, its column is left out" >&2
"$build/bench/zelt_process_bench" startup "$runs" "$build/zelt"
echo
"$build/bench/zelt_process_bench" session "$build/zelt"
