#!/usr/bin/env bash
# The picture of the floors in docs/architecture.md names every folder of sources, and only
# folders that are there. Folders of the tools, tests, fuzzers, benchmark and page are named
# by their top folder alone. Args: <kaitentai binary> <source dir>.
set -euo pipefail
src=$(realpath "$2")
cd "$src"
doc=docs/architecture.md
[ -f "$doc" ] || { echo "FAIL: no $doc"; exit 1; }

# The folder names in the code blocks of the section on the floors.
named=$(awk '/^## /{on = ($0 == "## The floors")} on && /^```/{inblock = !inblock; next} on && inblock' "$doc" |
  grep -oE '(^|[[:space:]])[a-z_]+(/[a-z_]+)*/' | sed -E 's/^[[:space:]]+//' | sort -u)
[ -n "$named" ] || { echo "FAIL: $doc has no picture of the floors"; exit 1; }

# Every folder holding sources, those beside the floors by their top folder.
actual=$(find . \( -name .git -o -name node_modules -o -path './build*' -o -path ./docs -o -path ./dist \) -prune -o \
  -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.js' -o -name '*.sh' \) -printf '%h\n' |
  sed 's|^\./||' | grep -v '^\.$' |
  sed -E 's#^(tests|fuzz|bench|tools|web)(/.*)?$#\1#' | sed 's|$|/|' | sort -u)

status=0
missing=$(comm -13 <(echo "$named") <(echo "$actual"))
extra=$(comm -23 <(echo "$named") <(echo "$actual"))
if [ -n "$missing" ]; then
  echo "FAIL: folders of sources the picture does not name:" "${missing//$'\n'/ }"
  status=1
fi
if [ -n "$extra" ]; then
  echo "FAIL: the picture names folders that are not there:" "${extra//$'\n'/ }"
  status=1
fi
[ "$status" -eq 0 ] && echo "the picture names the $(echo "$actual" | wc -l) folders of sources"
exit "$status"
