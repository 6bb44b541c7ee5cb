#!/usr/bin/env bash
# The program's own C++, every file of it, warns of nothing under clang with -Wall -Wextra
# -Wconversion -Wshadow. The files the build compiles are checked with the build's own flags;
# those it does not (the page's, the web backend's, the fuzzers') with the plain ones, the
# page's calls into JavaScript standing in as declarations (warnings/emscripten.h), and the
# page's once more with Emscripten's clang where it is installed. Warnings in headers not of
# the sources are not the program's. Args: <kaitentai binary> <source dir>.
set -euo pipefail
src=$(realpath "$2")
build=$(dirname "$(realpath "$1")")
here=$src/tests/warnings
flags=(-fsyntax-only -Wall -Wextra -Wconversion -Wshadow)
# Each call into JavaScript as the declaration of its C++ side (after warnings/emscripten.h).
em_js=("'-DEM_JS(ret,name,params,...)=extern \"C\" ret name params'"
  "'-DEM_ASYNC_JS(ret,name,params,...)=extern \"C\" ret name params'")
if grep -q '^KAITENTAI_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  echo "skipped: the compiler's warnings are checked with the normal build"
  exit 77
fi
if ! command -v clang++ >/dev/null; then
  echo "skipped: clang is not installed (./test installs it)"
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi
[ -f "$build/compile_commands.json" ] || { echo "FAIL: no $build/compile_commands.json"; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
warnings() {
  grep -hE '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' "$@" || true
}
# The flags must make clang see a narrowing and a shadowed name.
printf '%s\n' 'int f(long wide) {' '  int narrow = wide;' '  { int narrow = 1; (void)narrow; }' \
  '  return narrow;' '}' >"$out/planted.cpp"
clang++ "${flags[@]}" "$out/planted.cpp" >"$out/planted.txt" 2>&1 || true
if [ "$(warnings "$out/planted.txt" | wc -l)" -ne 2 ]; then
  cat "$out/planted.txt"
  echo "FAIL: clang ${flags[*]:1} does not see both planted faults"
  exit 1
fi
rm "$out"/planted.*
jobs=${KT_JOBS:-4}
n=0
# check FILE ARGS...: clang on FILE with ARGS (the build's flags, as one shell string, or the
# plain ones), its output kept aside; a few at a time. CXX=em++ for Emscripten's own.
check() {
  local file=$1 cxx=${CXX:-clang++}
  shift
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  n=$((n + 1))
  (eval "$cxx $* ${flags[*]} \"$file\"" >"$out/$n.log" 2>&1 || echo "$file: clang failed" >>"$out/$n.log") &
}

declare -A seen=()
while IFS= read -r file && IFS= read -r command; do
  [ -n "${seen[$file]:-}" ] && continue
  seen[$file]=1
  case $file in "$build"/*) continue ;; esac  # generated tables
  # The build's command without its compiler, output and input.
  read -r -a words <<<"$command"
  args=()
  skip=false
  for w in "${words[@]:1}"; do
    if $skip; then skip=false; continue; fi
    case $w in -o) skip=true ;; -c | "$file") ;; *) args+=("$w") ;; esac
  done
  check "$file" "${args[*]}"
done < <(cmake -DDB="$build/compile_commands.json" -P "$here/compile_commands.cmake" 2>&1)
from_build=${#seen[@]}

others=0
while IFS= read -r -d '' file; do
  [ -n "${seen[$file]:-}" ] && continue
  others=$((others + 1))
  check "$file" -std=c++17 "-I$src" -isystem "$here" "${em_js[@]}"
done < <(find "$src" \( -name .git -o -name node_modules -o -path "$src/build*" \) -prune -o \
  -type f -name '*.cpp' -print0)
# The page's and the web backend's files again as the browser build compiles them, for a
# machine of 32 bits, with Emscripten's own header.
wasm=0
if command -v em++ >/dev/null; then
  for file in "$src"/page/*.cpp "$src"/runtime/backends/web/*.cpp; do
    wasm=$((wasm + 1))
    CXX=em++ check "$file" -std=c++17 -fexceptions "-I$src"
  done
else
  echo "Emscripten is not installed: the page's files are checked for this machine only"
  [ "${CI:-}" = true ] && exit 1
fi
wait

failed=$(cat "$out"/*.log | grep -E ': clang failed$' || true)
warned=$(warnings "$out"/*.log | grep -F "$src/" | grep -vF "$build/" | sort -u || true)
if [ -n "$failed" ] || [ -n "$warned" ]; then
  cat "$out"/*.log
  echo "FAIL: clang warns in $(grep -c . <<<"$warned") places or fails (above)"
  exit 1
fi
if [ "$from_build" -lt 50 ] || [ "$others" -lt 5 ]; then
  echo "FAIL: only $from_build files of the build and $others others found"
  exit 1
fi
echo "$from_build files of the build, $others others and $wasm for the browser clean under clang ${flags[*]:1}"
