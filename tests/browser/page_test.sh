#!/bin/sh
# The page end to end (page_test.js): page_test.sh WEB_BUILD ZELT
# Skips (77) without node; page_test.js skips without Chromium or the page.
web=$1
zelt=$2
command -v node >/dev/null 2>&1 || { echo "SKIP: node is not installed"; exit 77; }
here=$(cd "$(dirname "$0")" && pwd)
NODE_PATH="$web/node/node_modules" exec node "$here/page_test.js" "$web/page" "$here/../golden" "$zelt"
