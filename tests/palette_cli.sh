#!/usr/bin/env bash
# Bad palette names: exit status 2, one line naming the problem (then the usage), nothing on
# stdout and no file written; good names run, in the window's and the headless command lines.
set -u
bin=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# expect_error SUBSTRING ARGS...
expect_error() {
  local want=$1
  shift
  "$bin" "$@" >out.txt 2>err.txt
  local rc=$?
  local first
  first=$(head -n 1 err.txt)
  [ "$rc" -eq 2 ] || fail "exit $rc, not 2, for: $*"
  [[ "$first" == "kaitentai: "*"$want"* ]] || fail "first line '$first' lacks '$want' for: $*"
  [ "$(grep -c '^kaitentai:' err.txt)" -eq 1 ] || fail "not one kaitentai: line for: $*"
  [ -s out.txt ] && fail "stdout not empty for: $*"
  [ -z "$(ls -A | grep -v -x -e out.txt -e err.txt)" ] || fail "files written for: $*"
  rm -f ./*
}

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
