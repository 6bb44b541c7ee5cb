#!/usr/bin/env bash
# Bad command lines: each gives exit status 2, one line naming the problem (then the usage),
# nothing on stdout, and no file written.
set -u
bin=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir adir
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
  [ -s out.txt ] && fail "stdout not empty for: $*"
  local left
  left=$(ls -A | grep -v -x -e out.txt -e err.txt -e adir)
  [ -z "$left" ] || fail "files written for: $*: $left"
  [ -z "$(ls -A adir)" ] || fail "files written in adir for: $*"
  rm -f ./* 2>/dev/null
}

# Options.
expect_error "unknown option '--bogus'" --bogus
expect_error "unknown option '-x'" -x
expect_error "unexpected argument 'extra'" --help extra
expect_error "unknown option '--bogus'" --version --bogus
expect_error "--keys needs a value" --headless --keys
expect_error "--png needs a value" --headless --keys ENTER --png
expect_error "--trace needs a value" --headless --keys ENTER --trace
expect_error "--scale needs a value" --scale
expect_error "--png needs a file name" --headless --keys ENTER --png ""
expect_error "--trace needs a file name" --headless --keys ENTER --trace ""
expect_error "--headless needs --keys" --headless --png p.png
expect_error "--keys goes with --headless" --keys ENTER
expect_error "--png goes with --headless" --png p.png
for s in 0 17 x -1 1.5 ""; do
  expect_error "--scale takes a whole number" --scale "$s"
done
expect_error "--scale and --fullscreen are for the window" --headless --keys ENTER --scale 2
expect_error "--scale and --fullscreen are for the window" --headless --keys ENTER --fullscreen
expect_error "name the same file" --headless --keys ENTER --png same --trace same

# Output files that cannot be written: found before the run.
expect_error "--png: cannot write /nonexistent/p.png" --headless --keys ENTER --png /nonexistent/p.png
expect_error "--trace: cannot write /nonexistent/t" --headless --keys ENTER --png p.png --trace /nonexistent/t
expect_error "--png: adir is a directory" --headless --keys ENTER --png adir --trace t.jsonl
expect_error "--trace: adir is a directory" --headless --keys ENTER --png p.png --trace adir

# Script errors.
expect_error "unknown key in script token 'ENTR'" --headless --keys "ENTR" --png p.png
expect_error "unknown key in script token 'enter'" --headless --keys "1 enter" --trace t.jsonl
expect_error "unknown key in script token 'F11'" --headless --keys "F11"
expect_error "bad pass count in script token 'ENTER@x'" --headless --keys "ENTER@x"
expect_error "bad pass count in script token 'ENTER@'" --headless --keys "ENTER ENTER@"
expect_error "bad pass count in script token 'F6@-5'" --headless --keys "F6@-5"
expect_error "bad pass count in script token 'F6@1e9'" --headless --keys "F6@1e9"
expect_error "bad pass count" --headless --keys "F6@99999999999999999999"
expect_error "unknown key in script token '@5'" --headless --keys "@5"
expect_error "unknown key" --headless --keys $'ENTER \x01'
expect_error "unknown key" --headless --keys $'\xe3\x81\x82'

# The same outputs on a good command line are written whole, with no side file left.
"$bin" --headless --keys "ENTER" --png p.png --trace t.jsonl >out.txt 2>err.txt
rc=$?
[ "$rc" -eq 0 ] || fail "good run exit $rc: $(cat err.txt)"
[ -s p.png ] && [ -s t.jsonl ] || fail "good run did not write both files"
ls ./*.part >/dev/null 2>&1 && fail "side files left after a good run"

[ "$failures" -eq 0 ] || exit 1
echo "all bad command lines refused"
