#!/usr/bin/env bash
# Bad values for the lesson pictures' options: each gives exit status 2 and one line naming
# the problem (a mistake in the options ends by pointing to --help), in English and in
# Japanese, nothing on stdout, and nothing written (no file, no folder); numbers and names as
# a Japanese input method types them are taken as their half-width forms.
set -u
bin=$(realpath "$1")
fixtures=(adir/ afile)
. "$(dirname "$0")/cli_expect.bash"

run=(--headless --keys ENTER)

expect_error "--gif needs a value" "${run[@]}" --gif
expect_error "--gif needs a file name" "${run[@]}" --gif ""
expect_refused "--gif: adir is a directory" "${run[@]}" --gif adir
expect_refused "--gif: cannot write /nonexistent/a.gif" "${run[@]}" --gif /nonexistent/a.gif
expect_refused "is the same file as" "${run[@]}" --gif same --png same
expect_error "--stages needs a value" "${run[@]}" --stages
expect_error "--stages needs a folder name" "${run[@]}" --stages ""
expect_refused "--stages: afile is not a folder" "${run[@]}" --stages afile
expect_refused "--stages: cannot make the folder no/such" "${run[@]}" --stages no/such
expect_refused "is one of the pictures of --stages" "${run[@]}" --stages adir --png adir/stage-001.png
expect_refused "is one of the pictures of --stages" "${run[@]}" --stages adir --gif ./adir/stage-007.png
for n in 0 9 x -1 1.5 "" " 2" 08x; do
  expect_error "--png-scale takes a whole number from 1 to 8" "${run[@]}" --png p.png --png-scale "$n"
done
for s in -1 x "" 601 nan inf 1e9 0x10 "2 "; do
  expect_error "--hold takes seconds from 0 to 600" "${run[@]}" --gif a.gif --hold "$s"
done
expect_error "--hold goes with --gif" "${run[@]}" --hold 2
expect_error "--hold is for --headless" --gif a.gif --hold 2
expect_error "--paper goes with --png, --gif or --stages" "${run[@]}" --paper
expect_error "--png-scale goes with --png, --gif or --stages" "${run[@]}" --png-scale 2 --trace t.jsonl
expect_error "--paper is given twice" "${run[@]}" --png p.png --paper --paper

# Stage pictures that are not files, pictures with no folder, a descriptor open for reading.
mkdir st && ln -s nowhere st/stage-001.png
mkdir st2 st2/stage-001.png
mkdir st3 && mkfifo st3/stage-001.png
touch readable
expect_refused_among "--stages: st/stage-001.png is a link, not a file" "${run[@]}" --stages st
expect_refused_among "--stages: st2/stage-001.png is a folder, not a file" "${run[@]}" --stages st2
expect_refused_among "--stages: st3/stage-001.png is a pipe or a device" "${run[@]}" --stages st3
expect_refused_among "--stages: the pictures need a folder" "${run[@]}" --stages -
exec 4<readable
expect_refused_among "--png: cannot write /dev/fd/4: the descriptor is open for reading only" \
  "${run[@]}" --png /dev/fd/4
exec 4<&-
rm -rf st st2 st3 readable

# The good forms of the same.
"$bin" "${run[@]}" --gif a.gif --hold 0.5 --stages new --paper --png-scale 2 >out.txt 2>err.txt ||
  fail "good run: $(cat err.txt)"
[ -s a.gif ] && [ -s new/stage-001.png ] || fail "good run did not write the GIF and the stages"

[ "$failures" -eq 0 ] || exit 1
echo "all bad lesson options refused"
