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

# Messages are checked in English; expect_error checks the Japanese one beside it.
export LC_ALL=C

# Whether a message is Japanese: kana or kanji outside the values it quotes.
is_japanese() {
  sed "s/'[^']*'//g" <<<"$1" | LC_ALL=C grep -q $'[\xe3-\xe9][\x80-\xbf][\x80-\xbf]'
}

# expect_error SUBSTRING ARGS...: a mistake in the options: exit status 2, one line beginning
# "kaitentai:" that names the problem and one more pointing to --help (never the whole usage),
# nothing on stdout, and nothing written beside the fixtures. The same run in a Japanese
# locale says the same in Japanese, in as many lines.
# expect_refused SUBSTRING ARGS...: the same for a line that cannot run for another reason (a
# key script, a file): the one line alone.
# expect_refused_among SUBSTRING ARGS...: expect_refused where the case's own files lie beside
# the fixtures (links, pipes), which the caller makes and removes.
expect_error() { expect_lines 2 "$@"; }
expect_refused() { expect_lines 1 "$@"; }
expect_refused_among() { among=1 expect_lines 1 "$@"; }

expect_lines() {
  local wanted=$1 want=$2
  shift 2
  "$bin" "$@" >out.txt 2>err.txt
  local rc=$?
  local first lines
  first=$(head -n 1 err.txt)
  lines=$(wc -l <err.txt)
  [ "$rc" -eq 2 ] || fail "exit $rc, not 2, for: $*"
  [[ "$first" == "kaitentai: "*"$want"* ]] || fail "first line '$first' lacks '$want' for: $*"
  [ "$(grep -c '^kaitentai:' err.txt)" -eq 1 ] || fail "not one kaitentai: line for: $*"
  [ "$lines" -eq "$wanted" ] || fail "$lines lines on stderr, not $wanted, for: $*: $(cat err.txt)"
  if [ "$wanted" -eq 2 ]; then
    [ "$(tail -n 1 err.txt)" = "Try '$bin --help' for the options." ] ||
      fail "second line '$(tail -n 1 err.txt)' is not the pointer to --help for: $*"
  fi
  [ -s out.txt ] && fail "stdout not empty for: $*"
  local keep=(-e out.txt -e err.txt) f left
  if [ -z "${among:-}" ]; then
    for f in "${fixtures[@]}"; do keep+=(-e "${f%/}"); done
    left=$(find . -mindepth 1 -maxdepth 1 -printf '%f\n' | grep -v -x "${keep[@]}")
    [ -z "$left" ] || fail "files written for: $*: $left"
    for f in "${fixtures[@]}"; do
      [[ $f == */ ]] && [ -n "$(ls -A "${f%/}")" ] && fail "files written in ${f%/} for: $*"
    done
  fi

  env LC_ALL=ja_JP.UTF-8 "$bin" "$@" >out.txt 2>ja.txt
  rc=$?
  local ja
  ja=$(head -n 1 ja.txt)
  [ "$rc" -eq 2 ] || fail "Japanese: exit $rc, not 2, for: $*"
  [ "$(wc -l <ja.txt)" -eq "$lines" ] || fail "Japanese: not $lines lines for: $*: $(cat ja.txt)"
  [[ "$ja" == "kaitentai: "* ]] && is_japanese "${ja#kaitentai: }" && [ "$ja" != "$first" ] ||
    fail "Japanese: '$ja' is not Japanese for: $*"
  [ "$lines" -eq 2 ] && ! is_japanese "$(tail -n 1 ja.txt)" &&
    fail "Japanese: the pointer to --help is not Japanese for: $*"
  rm -f out.txt err.txt ja.txt
}
