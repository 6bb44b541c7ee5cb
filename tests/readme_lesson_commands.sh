#!/usr/bin/env bash
# The teachers' commands of README.md and README.ja.md run as written (in a fresh folder) and
# write what they name.
set -u
bin=$(realpath "$1")
src=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
ran=0
for readme in README.md README.ja.md; do
  while IFS= read -r cmd; do
    read -ra words <<<"${cmd#build/kaitentai }"
    rm -rf ./*
    if ! "$bin" "${words[@]}" >out.txt 2>&1; then
      echo "FAIL ($readme): $cmd: $(cat out.txt)"
      failures=$((failures + 1))
    fi
    # The last word names what it writes.
    [ -e "${words[-1]}" ] || { echo "FAIL ($readme): $cmd wrote no ${words[-1]}"; failures=$((failures + 1)); }
    ran=$((ran + 1))
  done < <(grep -o '^| `build/kaitentai --[^`]*`' "$src/$readme" | sed 's/^| `//; s/`$//')
done
[ "$ran" -ge 10 ] || { echo "FAIL: only $ran commands found in the READMEs"; exit 1; }
[ "$failures" -eq 0 ] || exit 1
echo "the READMEs' $ran lesson commands run as written"
