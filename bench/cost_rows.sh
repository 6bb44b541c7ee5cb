#!/usr/bin/env bash
# Cost and size, each against a reference built and run in this same call: instructions
# (callgrind) from the process's start to its first wait against a C++ hello world; the
# figure route's --gif of figure 9 against its --png, beside the keys route's; the
# WebAssembly against the same program linked without Asyncify; the one file against its
# budget. Prints a Markdown table, then what missed its goal.
# Usage: bench/cost_rows.sh BUILD_DIR [WEB_BUILD_DIR]
set -euo pipefail
build=$(realpath "$1")
web=${2:+$(realpath "$2")}
kt=$build/kaitentai
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

ir() { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 | awk '/Collected/ {print $4}'; }
mega() { awk -v n="$1" 'BEGIN {printf "%.2f M", n / 1e6}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
commas() { sed ':a;s/\B[0-9]\{3\}\>/,&/;ta'; }
missed=()
# goal WHAT VALUE LIMIT: notes a row over its goal.
goal() { awk -v v="$2" -v l="$3" 'BEGIN {exit !(v > l)}' && missed+=("$1: $2 against $3"); true; }

printf '| what | reference | Kaitentai | ratio | goal |\n|---|---:|---:|---:|---:|\n'

# The start: a hello world through iostream, built here with the same compiler.
printf '#include <iostream>\nint main() { std::cout << "hello\\n"; }\n' >hello.cpp
c++ -O2 hello.cpp -o hello
hello=$(ir ./hello)
start=$(ir "$kt" --headless --keys "")
echo "| headless start to the first wait | a C++ hello world: $(mega "$hello") | $(mega "$start") | $(ratio "$start" "$hello")x | <= 2.5 M |"
goal "the start" "$(awk -v s="$start" 'BEGIN {print s / 1e6}')" 2.5

# The GIF: the figure route, and the keys route to the same figure as its reference.
png=$(ir "$kt" --figure 9 --png nine.png)
gif=$(ir "$kt" --figure 9 --gif nine.gif)
# The keys route to figure 9's menu, from the figure records (the routes tool beside the program).
nine=$("$build/figure_routes" --keys 9 1 1)
kpng=$(ir "$kt" --headless --keys "$nine" --png keys.png)
kgif=$(ir "$kt" --headless --keys "$nine" --gif keys.gif)
echo "| \`--figure 9 --gif\` against its \`--png\` | the keys route: $(ratio "$kgif" "$kpng")x | $(mega "$gif") against $(mega "$png") | $(ratio "$gif" "$png")x | <= 3x |"
goal "--figure 9 --gif" "$(ratio "$gif" "$png")" 3

if [ -n "$web" ] && [ -f "$web/site/kaitentai.wasm" ]; then
  # The same link without Asyncify: its command line as the build ran it, with every
  # Asyncify setting taken out (the sleeps then link as plain imports).
  link=$web/page/CMakeFiles/kaitentai_web.dir/link.txt
  mkdir plain
  cmd=$(sed -E 's/ -sASYNCIFY[A-Z_]*(=[^ ]*)?//g; s# -o [^ ]*kaitentai\.js# -o '"$work"'/plain/kaitentai.js#' "$link")
  if (cd "$web/page" && eval "$cmd -sERROR_ON_UNDEFINED_SYMBOLS=0") >plain/log 2>&1; then
    plainB=$(wc -c <plain/kaitentai.wasm)
    wasm=$(wc -c <"$web/site/kaitentai.wasm")
    echo "| the WebAssembly (bytes) | without Asyncify: $(echo "$plainB" | commas) | $(echo "$wasm" | commas) | $(ratio "$wasm" "$plainB")x | <= 260,000 |"
    goal "the WebAssembly" "$wasm" 260000
  else
    echo "| the WebAssembly | not linked without Asyncify: $(tail -1 plain/log) | | | |"
  fi
  one=$(wc -c <"$web/site/kaitentai.html")
  echo "| the one file (bytes) | its budget: 200,000 | $(echo "$one" | commas) | $(ratio "$one" 200000)x | <= 200,000 |"
  goal "the one file" "$one" 200000
fi

echo
if [ ${#missed[@]} -eq 0 ]; then
  echo "Every row at its goal."
else
  printf 'Not met in this call: %s.\n' "$(IFS=';'; echo "${missed[*]}")"
fi
