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

# expect_error SUBSTRING ARGS...: a mistake in the options: exit status 2 and one line, beginning
# "kaitentai:", that names the problem and ends by pointing to --help (never the whole usage),
# nothing on stdout, and nothing written beside the fixtures. The same run in a Japanese locale
# says the same in Japanese, in one line too.
# expect_refused SUBSTRING ARGS...: the same for a line that cannot run for another reason (a
# key script, a file): the one line, without the pointer.
# expect_refused_among SUBSTRING ARGS...: expect_refused where the case's own files lie beside
# the fixtures (links, pipes), which the caller makes and removes.
expect_error() { help=1 expect_line "$@"; }
expect_refused() { help='' expect_line "$@"; }
expect_refused_among() { help='' among=1 expect_line "$@"; }

# Each language writes its lists with its own punctuation: an English line has no 、 and a
# Japanese one no ", " outside the values it quotes.
expect_line() {
  local want=$1
  shift
  env -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 "$bin" "$@" >out.txt 2>err.txt
  local rc=$?
  local first
  first=$(head -n 1 err.txt)
  [ "$rc" -eq 2 ] || fail "exit $rc, not 2, for: $*"
  [[ "$first" == "kaitentai: "*"$want"* ]] || fail "first line '$first' lacks '$want' for: $*"
  [ "$(wc -l <err.txt)" -eq 1 ] || fail "not one line on stderr for: $*: $(cat err.txt)"
  local pointer="; '$bin --help' lists the options"
  if [ -n "$help" ]; then
    [[ "$first" == *"$pointer" ]] || fail "'$first' does not end by pointing to --help for: $*"
  else
    [[ "$first" == *"--help"* ]] && fail "'$first' points to --help for: $*"
  fi
  [[ "$first" == *"、"* ]] && fail "'$first' lists with 、 for: $*"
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

  env -u LC_ALL -u LC_MESSAGES LANG=ja_JP.UTF-8 "$bin" "$@" >out.txt 2>ja.txt
  rc=$?
  local ja
  ja=$(head -n 1 ja.txt)
  [ "$rc" -eq 2 ] || fail "Japanese: exit $rc, not 2, for: $*"
  [ "$(wc -l <ja.txt)" -eq 1 ] || fail "Japanese: not one line for: $*: $(cat ja.txt)"
  [[ "$ja" == "kaitentai: "* ]] && is_japanese "${ja#kaitentai: }" && [ "$ja" != "$first" ] ||
    fail "Japanese: '$ja' is not Japanese for: $*"
  pointer="。オプションの一覧は $bin --help で表示できます"
  if [ -n "$help" ]; then
    [[ "$ja" == *"$pointer" ]] || fail "Japanese: '$ja' does not end by pointing to --help for: $*"
  fi
  sed "s/'[^']*'//g" <<<"$ja" | grep -q ', ' && fail "Japanese: '$ja' lists with ', ' for: $*"
  rm -f out.txt err.txt ja.txt
}
