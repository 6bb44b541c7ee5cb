#!/usr/bin/env bash
# A lesson command tells a teacher at a terminal what it wrote: one line per output, in the
# order --png, --gif, --trace, --stages, --sheet, each with the size on the disk, a GIF's
# frames and a folder's files; in English and in Japanese. Run from a script (standard error
# not a terminal) it says nothing.
set -u
bin=$(realpath "$1")
fixtures=()
. "$(dirname "$0")/cli_expect.bash"
if ! command -v script >/dev/null || ! command -v identify >/dev/null; then
  echo "skipped: no 'script' (util-linux) to give the program a terminal, or no ImageMagick"
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi

# A size as the line gives it, in units of 1000 as a file manager counts them: bytes below
# 1 KB, whole KB (rounded) below 1 MB, then MB to a tenth.
size_text() {
  local b=$1
  if [ "$b" -lt 1000 ]; then echo "$b B"
  elif [ "$b" -lt 999500 ]; then echo "$(( (b + 500) / 1000 )) KB"
  else awk -v b="$b" 'BEGIN { printf "%.1f MB\n", b / 1000000 }'
  fi
}
bytes() { cat "$@" | wc -c; }
frames() { local n=0 f; for f in "$@"; do n=$(( n + $(identify "$f" | wc -l) )); done; echo "$n"; }

# on_terminal LANG ARGS...: the program's standard error as a terminal shows it.
on_terminal() {
  local lang=$1
  shift
  env -u LC_ALL -u LC_MESSAGES LANG="$lang" script -qec "$(printf '%q ' "$bin" "$@")" /dev/null \
    </dev/null | tr -d '\r'
}

# check ARGS...: the run of ARGS on a terminal says, in each language, the lines describe LANG
# gives from the files it left; from a script it says nothing.
check() {
  local args=("$@") got
  for lang in C.UTF-8 ja_JP.UTF-8; do
    rm -rf ./*
    got=$(on_terminal "$lang" "${args[@]}")
    local want
    want=$(describe "$lang")
    [ "$got" = "$want" ] || fail "$lang, ${args[*]}: said
$got
instead of
$want"
  done
  rm -rf ./*
  "$bin" "${args[@]}" >out.txt 2>err.txt || fail "${args[*]}: $(cat err.txt)"
  [ -s err.txt ] || [ -s out.txt ] && fail "${args[*]} from a script said: $(cat out.txt err.txt)"
  rm -rf ./*
}

# One line, from its parts in the language: line LANG PATH PARTS...
line() {
  local lang=$1 path=$2 joined
  shift 2
  if [ "$lang" = ja_JP.UTF-8 ]; then
    joined=$(IFS=$'\t'; echo "$*" | sed 's/\t/、/g')
    echo "$path を書きました（$joined）"
  else
    joined=$(IFS=$'\t'; echo "$*" | sed 's/\t/, /g')
    echo "wrote $path ($joined)"
  fi
}
files_part() { [ "$1" = ja_JP.UTF-8 ] && echo "ファイル $2 個" || echo "$2 files"; }
frames_part() { [ "$1" = ja_JP.UTF-8 ] && echo "$2 コマ" || echo "$2 frames"; }

describe() {
  line "$1" sphere.gif "$(frames_part "$1" "$(frames sphere.gif)")" "$(size_text "$(bytes sphere.gif)")"
}
check --figure 5 --gif sphere.gif

describe() {
  line "$1" d.png "$(size_text "$(bytes d.png)")"
  line "$1" d.jsonl "$(size_text "$(bytes d.jsonl)")"
  line "$1" dcone/ "$(files_part "$1" 4)" "$(size_text "$(bytes dcone/*)")"
}
check --figure 3 --stages dcone --trace d.jsonl --png d.png

describe() {
  line "$1" pngs/ "$(files_part "$1" 2)" "$(size_text "$(bytes pngs/*)")"
  line "$1" gifs/ "$(files_part "$1" 2)" "$(frames_part "$1" "$(frames gifs/*)")" \
    "$(size_text "$(bytes gifs/*)")"
}
check --figure 1,9 --gif gifs --png pngs

describe() {
  line "$1" s.pdf "$(size_text "$(bytes s.pdf)")"
}
check --figure 2 --sheet s.pdf

# A device has no size to tell.
describe() {
  [ "$1" = ja_JP.UTF-8 ] && echo "/dev/null を書きました" || echo "wrote /dev/null"
}
check --figure 2 --trace /dev/null

# A failed run says its error alone.
got=$(on_terminal C.UTF-8 --figure 1 --at 101 --png p.png --gif g.gif)
[ "$(wc -l <<<"$got")" -eq 1 ] && [[ $got == kaitentai:* ]] || fail "a failed run said: $got"

[ "$failures" -eq 0 ] || exit 1
echo "each output told on a terminal, nothing from a script"
