#!/usr/bin/env bash
# Every shell script of the sources, clean under shellcheck at warning level, with the files
# they source followed. Args: <kaitentai binary> <source dir>; skipped without shellcheck.
set -euo pipefail
src=$(realpath "$2")
build=$(dirname "$(realpath "$1")")
if grep -q '^KAITENTAI_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  echo "skipped: the linters run with the normal build"
  exit 77
fi
command -v shellcheck >/dev/null || { echo "skipped: shellcheck is not installed (./test installs it)"; exit 77; }

# From the top of the sources, where the scripts' sourced files are found.
cd "$src"
# A script is a file named .sh or .bash, or one that starts with a shell's #! line.
scripts=()
while IFS= read -r -d '' f; do
  case $f in
  *.sh | *.bash) scripts+=("$f") ;;
  *) head -n 1 "$f" | grep -qE '^#!.*[/ ](ba)?sh([[:space:]]|$)' && scripts+=("$f") ;;
  esac
done < <(find . \( -name .git -o -name node_modules -o -path './build*' \) -prune -o \
  -type f ! -name '*.*' -print0 -o -type f \( -name '*.sh' -o -name '*.bash' \) -print0)
[ "${#scripts[@]}" -ge 10 ] || { echo "FAIL: only ${#scripts[@]} scripts found under $src"; exit 1; }

if ! shellcheck -x -P SCRIPTDIR -S warning -f gcc "${scripts[@]}"; then
  echo "FAIL: shellcheck warns (above)"
  exit 1
fi
echo "${#scripts[@]} shell scripts clean under shellcheck -S warning"
