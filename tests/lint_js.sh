#!/usr/bin/env bash
# The page's scripts and the browser tests, clean under ESLint's recommended rules
# (tests/lint/eslint.config.js). Args: <kaitentai binary> <source dir>; skipped without the
# linter, which ./test installs into <build>/lint.
set -euo pipefail
src=$(realpath "$2")
build=$(dirname "$(realpath "$1")")
lint=$build/lint
if grep -q '^KAITENTAI_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  echo "skipped: the linters run with the normal build"
  exit 77
fi
[ -x "$lint/node_modules/.bin/eslint" ] || { echo "skipped: eslint is not in $lint (./test installs it)"; exit 77; }

cd "$src"
shopt -s nullglob
files=(web/*.js tests/*.js tests/web/*.js)
[ "${#files[@]}" -ge 3 ] || { echo "FAIL: only ${#files[@]} scripts found under $src"; exit 1; }
# The configuration finds its packages in the linter's folder.
if ! NODE_PATH=$lint/node_modules "$lint/node_modules/.bin/eslint" --no-warn-ignored \
  --max-warnings 0 --config tests/lint/eslint.config.js "${files[@]}"; then
  echo "FAIL: eslint reports problems (above)"
  exit 1
fi
echo "${#files[@]} scripts clean under eslint"
