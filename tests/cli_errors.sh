#!/usr/bin/env bash
# Bad command lines: each gives exit status 2 and one line naming the problem (a mistake in
# the options ends by pointing to --help), in English and in Japanese, nothing on stdout, and
# no file written; an option that goes with another says which.
set -u
bin=$(realpath "$1")
fixtures=(adir/)
. "$(dirname "$0")/cli_expect.bash"

# Options.
expect_error "unknown option '--bogus'" --bogus
expect_error "unknown option '-x'" -x
expect_error "unexpected argument 'extra'" --help extra
# A value that is the next option is a forgotten value, not a file named like an option.
expect_error "--png needs a value" --headless --keys ENTER --png --trace t.jsonl
expect_error "--trace needs a value" --headless --keys ENTER --trace -x
expect_error "--keys needs a value" --headless --keys --png p.png
expect_error "--keys-file needs a value" --headless --keys-file
# One option, one value.
expect_error "--png is given twice" --headless --keys ENTER --png a.png --png b.png
expect_error "--keys is given twice" --headless --keys ENTER --keys 1
expect_error "--headless is given twice" --headless --headless --keys ENTER
expect_error "--scale is given twice" --scale 1 --scale 2
expect_error "give one of them" --headless --keys ENTER --keys-file k.txt
expect_error "--keys-file goes with --headless" --keys-file k.txt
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
expect_refused "--trace: same is the same file as --png same" --headless --keys ENTER --png same --trace same
expect_refused "--trace: ./same is the same file as --png same" --headless --keys ENTER --png same --trace ./same
expect_refused "is the same file" --headless --keys ENTER --png adir/../same --trace same

# Output files that cannot be written: found before the run.
expect_refused "--png: cannot write /nonexistent/p.png" --headless --keys ENTER --png /nonexistent/p.png
expect_refused "--trace: cannot write /nonexistent/t" --headless --keys ENTER --png p.png --trace /nonexistent/t
expect_refused "--png: adir is a directory" --headless --keys ENTER --png adir --trace t.jsonl
expect_refused "--trace: adir is a directory" --headless --keys ENTER --png p.png --trace adir

expect_refused "--keys-file: cannot read missing.keys: No such file" --headless --keys-file missing.keys
expect_refused "--keys-file: cannot read adir: Is a directory" --headless --keys-file adir

# Script errors.
expect_refused "unknown key 'ENTR' (token 1 of the key script); the keys are ENTER UP DOWN LEFT RIGHT F2 F3 F6 F10 or one character" --headless --keys "ENTR" --png p.png
expect_refused "unknown key 'enter' (token 2 of" --headless --keys "1 enter" --trace t.jsonl
expect_refused "unknown key 'F11' (token 1 of" --headless --keys "F11"
expect_refused "bad pass count in 'ENTER@x' (token 1 of the key script); after @ comes a whole number" --headless --keys "ENTER@x"
expect_refused "bad pass count in 'ENTER@' (token 2 of" --headless --keys "ENTER ENTER@"
expect_refused "bad pass count in 'F6@-5'" --headless --keys "F6@-5"
expect_refused "bad pass count in 'F6@1e9'" --headless --keys "F6@1e9"
expect_refused "bad pass count" --headless --keys "F6@99999999999999999999"
expect_refused "unknown key '@5'" --headless --keys "@5"
expect_refused "unknown key" --headless --keys $'ENTER \x01'
expect_refused "unknown key" --headless --keys $'\xe3\x81\x82'

# Outside text in a message: one line, nothing raw for the terminal, a long token cut short.
"$bin" --headless --keys $'\e[2J\x01boom' >out.txt 2>err.txt
[ "$?" -eq 2 ] || fail "escape sequence: not exit 2"
grep -q $'\e' err.txt && fail "an escape byte reached the terminal"
[[ "$(head -n 1 err.txt)" == *"'\x1B[2J\x01boom'"* ]] || fail "escaped token not shown: $(head -n 1 err.txt)"
"$bin" --headless --keys "ENTER $(head -c 131071 /dev/zero | tr '\0' Q)" >out.txt 2>err.txt
len=$(head -n 1 err.txt | wc -c)
[ "$len" -lt 400 ] || fail "a 131071-byte token is echoed in a line of $len bytes"
"$bin" --headless --keys ENTER --png $'a\nb/p.png' >out.txt 2>err.txt
[ "$(grep -c '^kaitentai:' err.txt)" -eq 1 ] && [[ "$(head -n 1 err.txt)" == *'a\nb/p.png'* ]] ||
  fail "a newline in a path splits the message: $(head -n 2 err.txt)"
rm -f ./* 2>/dev/null

# Help wins over every understood option, in the locale's language, and fails when unwritten.
for args in "--help" "--headless --help" "--png --help" "--help --keys ENTER" "--scale 3 -h"; do
  # shellcheck disable=SC2086
  LC_ALL=C "$bin" $args >out.txt 2>err.txt
  rc=$?
  if [ "$args" = "--png --help" ]; then
    [ "$rc" -eq 2 ] || fail "--png --help: exit $rc, not 2 (--help is no file name)"
    continue
  fi
  [ "$rc" -eq 0 ] && grep -q '^usage: kaitentai' out.txt && [ ! -s err.txt ] ||
    fail "help not printed for: $args (exit $rc)"
done
for env in "LANG=ja_JP.UTF-8" "LC_ALL=ja_JP.eucJP LANG=C" "LC_MESSAGES=ja LANG=en_US.UTF-8"; do
  env -u LC_ALL -u LC_MESSAGES -u LANG $env "$bin" --help >out.txt 2>&1
  grep -q '^使い方: kaitentai' out.txt || fail "help not in Japanese for $env"
done
env -u LC_ALL LC_MESSAGES=C LANG=ja_JP.UTF-8 "$bin" --help | grep -q '^usage:' ||
  fail "LC_MESSAGES=C does not win over LANG"
for args in --help --version; do
  "$bin" $args >/dev/full 2>err.txt
  rc=$?
  [ "$rc" -eq 1 ] && [[ "$(cat err.txt)" == "kaitentai: cannot write to standard output" ]] ||
    fail "$args >/dev/full: exit $rc, '$(cat err.txt)'"
done
[ "$("$bin" --version)" = "kaitentai 2.00" ] || fail "version text"
rm -f ./* 2>/dev/null

# No library speaks before the program: a desktop without a session and no display to reach.
# (Under the sanitizers, D-Bus keeps an allocation to the end: the leak check is for the
# headless runs.)
env -u XDG_RUNTIME_DIR -u WAYLAND_DISPLAY DISPLAY=:9999 SDL_AUDIODRIVER=dummy \
  ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" "$bin" >out.txt 2>err.txt
rc=$?
[ "$rc" -eq 1 ] && [ "$(wc -l <err.txt)" -eq 1 ] && grep -q '^kaitentai: ' err.txt ||
  fail "no display: exit $rc, said: $(cat err.txt)"

# A script from a file or standard input reads as the same script on the command line.
printf 'ENTER\n1   ENTER\t1\n' >k.txt
"$bin" --headless --keys "ENTER 1 ENTER 1" --trace a.jsonl >/dev/null 2>&1
"$bin" --headless --keys-file k.txt --trace b.jsonl >/dev/null 2>&1
"$bin" --headless --keys-file - --trace c.jsonl <k.txt >/dev/null 2>&1
cmp -s a.jsonl b.jsonl && cmp -s a.jsonl c.jsonl || fail "--keys-file differs from --keys"
grep -q '"op":"input","got":"1"' b.jsonl || fail "--keys-file script was not typed"
printf 'ENTER\n\n1 ENTR\n' >k.txt
"$bin" --headless --keys-file k.txt >out.txt 2>err.txt
[ "$?" -eq 2 ] && grep -q "unknown key 'ENTR' (line 3, token 2 of the key script)" err.txt || fail "--keys-file bad token: $(cat err.txt)"
# Longer than any command line may be.
yes "ENTER@5" | head -n 200000 >k.txt
"$bin" --headless --keys-file k.txt --trace t.jsonl >out.txt 2>err.txt
[ "$?" -eq 0 ] || fail "a 1.6 MB key file: $(head -n 1 err.txt)"
rm -f ./* 2>/dev/null

# The same outputs on a good command line are written whole, with no side file left.
"$bin" --headless --keys "ENTER" --png p.png --trace t.jsonl >out.txt 2>err.txt
rc=$?
[ "$rc" -eq 0 ] || fail "good run exit $rc: $(cat err.txt)"
[ -s p.png ] && [ -s t.jsonl ] || fail "good run did not write both files"
ls ./*.part >/dev/null 2>&1 && fail "side files left after a good run"

[ "$failures" -eq 0 ] || exit 1
echo "all bad command lines refused"
