#!/usr/bin/env bash
# Bad palette names: exit status 2, one line naming the problem (then the usage), nothing on
# stdout and no file written; good names run, in the window's and the headless command lines.
set -u
bin=$(realpath "$1")
fixtures=()
. "$(dirname "$0")/cli_expect.bash"

for name in "" Safe SAFE classic2 "safe " deuteranopia -1; do
  expect_error "--palette takes classic or safe" --palette "$name"
  expect_error "--palette takes classic or safe" --headless --keys ENTER --png p.png --palette "$name"
done
expect_error "--palette needs a value" --palette
expect_error "--palette needs a value" --headless --keys ENTER --palette
# A second palette, good or bad, is refused: an option is given once.
expect_error "--palette is given twice" --palette safe --palette bad --headless --keys ENTER

for name in classic safe; do
  "$bin" --headless --keys ENTER --palette "$name" --png p.png >out.txt 2>err.txt ||
    fail "--palette $name: exit $?: $(cat err.txt)"
  [ -s p.png ] || fail "--palette $name wrote no picture"
  rm -f ./*
done
"$bin" --help | grep -q -- "--palette NAME" || fail "--help does not offer --palette"

[ "$failures" -eq 0 ] || exit 1
echo "palette options checked"
