#!/usr/bin/env bash
# A key script costs time in proportion to its length: eight times the tokens take no more than
# three times eight times as long (a cost growing with the square would take 64 times), and
# 400,000 tokens end within 8 s, ten times the goal of a million in 2 s. The best of three runs
# of the short script, so that a busy moment does not make it look quick.
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
head -n 50000 <(yes ENTER) >"$work/short.keys"
head -n 400000 <(yes ENTER) >"$work/long.keys"

took() {
  local start=$EPOCHREALTIME
  "$bin" --headless --keys-file "$1" --png "$work/p.png" || { echo "FAIL: $1: exit $?"; exit 1; }
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f\n", b - a }'
}
short=$(for _ in 1 2 3; do took "$work/short.keys"; done | sort -n | head -n 1)
long=$(took "$work/long.keys")
echo "50,000 tokens: $short s; 400,000 tokens: $long s"
fail=0
awk -v s="$short" -v l="$long" 'BEGIN { exit !(l <= 24 * s + 0.5) }' ||
  { echo "FAIL: eight times the tokens took $(awk -v s="$short" -v l="$long" 'BEGIN { printf "%.1f", l / s }') times as long"; fail=1; }
# Under the sanitizers every run is several times slower: there the proportion alone is checked.
if [ -z "${KT_SANITIZED:-}" ]; then
  awk -v l="$long" 'BEGIN { exit !(l <= 8) }' || { echo "FAIL: 400,000 tokens took $long s"; fail=1; }
else
  echo "sanitizer build: the 8 s bound is the normal build's (here only the proportion is checked)"
fi
exit "$fail"
