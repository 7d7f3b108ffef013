#!/bin/sh
# The unit suite built for WebAssembly, run under node by the browser
# build's own ctest: unit_tests.sh WEB_BUILD. Skips (77) when that build is
# not there (no emscripten: make web could not build it).
web=$1
[ -f "$web/CTestTestfile.cmake" ] || { echo "SKIP: no browser build in $web: emscripten is not installed (make web builds it)"; exit 77; }
command -v node >/dev/null 2>&1 || { echo "SKIP: node is not installed"; exit 77; }
exec ctest --test-dir "$web" --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
