#!/usr/bin/env bash
# The page as pupils get it: the one-file page from file://, the hosted page offline and after
# an update, what installing needs; and dist/kaitentai.html is what the sources build now.
# Args: <kaitentai binary> <source dir>; skipped without the tools (tests/web/browser_tools.bash).
set -euo pipefail
. "$(dirname "$0")/web/browser_tools.bash"

build_site "$web" "$work/page-build.log"
status=0
# The build is byte for byte reproducible (no dates, no paths: the same file from any build
# folder), so the committed page must equal the built one exactly.
if cmp -s "$web/site/kaitentai.html" "$src/dist/kaitentai.html"; then
  echo "ok   dist/kaitentai.html is what the sources build"
else
  echo "FAIL dist/kaitentai.html is not what the sources build: run tools/make-dist.sh and commit it"
  status=1
fi
# A class loads it at once over a slow school network: it stays under 200 KB, every lesson
# panel included.
bytes=$(wc -c <"$web/site/kaitentai.html")
if [ "$bytes" -le 200000 ]; then
  echo "ok   the one file is $bytes bytes"
else
  echo "FAIL the one file is $bytes bytes, over 200,000"
  status=1
fi
NODE_PATH=$work/node_modules node "$src/tests/web/page_test.js" \
  "$web/site" "$bin" "$work/page" || status=1
exit $status
