# Shared by the command-line tests: run in a fresh folder holding the fixtures named in
# $fixtures (folders end in /), count failures, and check that a bad command line is refused.
# Sourced with $bin set to the kaitentai binary.
# shellcheck shell=bash disable=SC2154  # $fixtures is the sourcing test's
: "${bin:?set by the test that sources this}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
for f in "${fixtures[@]}"; do
  if [[ $f == */ ]]; then mkdir "${f%/}"; else touch "$f"; fi
done
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# expect_error SUBSTRING ARGS...: exit status 2, one line beginning "kaitentai:" that names the
# problem (then the usage), nothing on stdout, and nothing written beside the fixtures.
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
  local keep=(-e out.txt -e err.txt) f left
  for f in "${fixtures[@]}"; do keep+=(-e "${f%/}"); done
  left=$(find . -mindepth 1 -maxdepth 1 -printf '%f\n' | grep -v -x "${keep[@]}")
  [ -z "$left" ] || fail "files written for: $*: $left"
  for f in "${fixtures[@]}"; do
    [[ $f == */ ]] && [ -n "$(ls -A "${f%/}")" ] && fail "files written in ${f%/} for: $*"
  done
  rm -f out.txt err.txt
}
