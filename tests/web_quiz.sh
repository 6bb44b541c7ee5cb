#!/usr/bin/env bash
# どの図形？ played through in Chromium, by keys and by touch. Args: <kaitentai binary> <source
# dir>; skipped without the tools (tests/web/browser_tools.bash).
set -euo pipefail
. "$(dirname "$0")/web/browser_tools.bash"

build_site "$web" "$work/quiz-build.log"
NODE_PATH=$work/node_modules node "$src/tests/web/quiz_test.js" "$web/site" "$bin" "$work/quiz"
