#!/usr/bin/env bash
# The size the READMEs give the one file (their only sizes in KB) is that of
# dist/kaitentai.html as committed, within 5 % (1 KB = 1,000 bytes).
# Args: <kaitentai binary> <source dir>.
set -u
src=$(realpath "$2")
size=$(wc -c <"$src/dist/kaitentai.html")
failures=0
for readme in README.md README.ja.md; do
  said=$(grep -oE '[0-9][0-9,]* KB' "$src/$readme" | tr -d ,)
  [ -n "$said" ] || { echo "FAIL: $readme gives no size of dist/kaitentai.html"; failures=$((failures + 1)); }
  for kb in ${said// KB/}; do
    if ((kb * 1000 * 100 < size * 95 || kb * 1000 * 100 > size * 105)); then
      echo "FAIL: $readme says $kb KB; dist/kaitentai.html is $size bytes"
      failures=$((failures + 1))
    fi
  done
done
[ "$failures" -eq 0 ] || exit 1
echo "the READMEs give dist/kaitentai.html's size ($size bytes) truly"
