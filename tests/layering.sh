#!/usr/bin/env bash
# The floors include only downwards: sys/ at the bottom, then runtime/ (its backends within it),
# files/ and program/ side by side on the run-time, lesson/ on both, and on top, side by side,
# cli/ (the command line) and page/ (the browser build's entry). Each rule is a folder and the
# floors it never includes, however the path is written; the check proves it can see each rule
# broken before it looks at the sources.
set -u
src=$(realpath "$2")

# folder | what it never includes (a pattern of first path parts) | why
rules=(
  "sys|runtime|files|program|lesson|cli|page|the process helpers stand alone"
  "runtime|files|program|lesson|cli|page|the run-time knows nothing of the program or of files"
  "runtime/backends|files|program|lesson|cli|page|a backend gives the run-time its primitives, nothing more"
  "files|program|lesson|cli|page|runtime/backends|files are written from what the run-time shows"
  "program|files|lesson|cli|page|sys|runtime/backends|the program never includes a backend, a writer or the lesson"
  "lesson|cli|page|runtime/backends/sdl|runtime/backends/web|the lesson runs figures headless, for whichever front asks"
  "cli|page|runtime/backends/sdl|runtime/backends/web|the command line opens the window as a module and knows nothing of the page"
  "page|cli|runtime/backends/sdl|the page is the browser's front, beside the command line"
)

# Prints the offending include lines of the files under DIR (a tree root) for one rule.
# The run-time's own core is checked without its backends, which have a rule of their own.
offending() {
  local root=$1 folder=$2 never=$3 files
  files=$(find "$root/$folder" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.cc' -o -name '*.hpp' \) 2>/dev/null)
  [ -n "$files" ] || return 1
  # shellcheck disable=SC2086
  grep -HnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]([.]{1,2}/)*($never)/" $files
}

# Each rule must catch a planted include in each way of writing it, and pass what is allowed.
fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
for rule in "${rules[@]}"; do
  IFS='|' read -r -a parts <<<"$rule"
  folder=${parts[0]}
  n=$((${#parts[@]} - 2))
  never=$(IFS='|'; echo "${parts[*]:1:$n}")
  for floor in "${parts[@]:1:$n}"; do
    rm -rf "${fixture:?}"/*
    mkdir -p "$fixture/$folder"
    printf '%s\n' "#include \"$floor/x.h\"" "  #  include <$floor/y.h>" "#include \"../../$floor/z.h\"" \
      "#include \"./$floor/w.h\"" "// see $floor/x.h" '#include <string>' >"$fixture/$folder/planted.cpp"
    found=$(offending "$fixture" "$folder" "$never" | wc -l)
    if [ "$found" -ne 4 ]; then
      echo "FAIL: the rule for $folder/ finds $found of 4 planted includes of $floor/"
      exit 1
    fi
  done
done

status=0
for rule in "${rules[@]}"; do
  IFS='|' read -r -a parts <<<"$rule"
  folder=${parts[0]}
  n=$((${#parts[@]} - 2))
  never=$(IFS='|'; echo "${parts[*]:1:$n}")
  why=${parts[$((n + 1))]}
  [ -d "$src/$folder" ] || { echo "FAIL: no folder $folder/"; status=1; continue; }
  if bad=$(offending "$src" "$folder" "$never"); then
    echo "FAIL: $folder/ includes what it never should ($why):"
    echo "${bad//$src\//}"
    status=1
  else
    echo "$folder/ never includes ${never//|/, }"
  fi
done
# The run-time passes on what the program reports of a wait without naming the program's
# screens: none of the program's kinds of wait is a word of it.
waits=$(sed -n '/enum class WaitKind/,/};/p' "$src/program/wait_kinds.h" |
  grep -oE '^[[:space:]]+[A-Z][A-Za-z]+' | tr -d '[:blank:]' | grep -vx None | paste -sd'|')
if [ -z "$waits" ]; then
  echo "FAIL: no kinds of wait found in program/wait_kinds.h"
  exit 1
fi
rm -rf "${fixture:?}"/*
mkdir -p "$fixture/runtime"
printf '%s\n' 'case Kind::AfterMenu:' 'AfterMenus(); SweepDoneX = 1;' >"$fixture/runtime/planted.h"
if [ "$(grep -rnwE "$waits" "$fixture/runtime" | wc -l)" -ne 1 ]; then
  echo "FAIL: the check for the program's waits in the run-time misses a planted one"
  exit 1
fi
if named=$(grep -rnwE "$waits" "$src/runtime"); then
  echo "FAIL: runtime/ names the program's kinds of wait:"
  echo "${named//$src\//}"
  status=1
else
  echo "runtime/ names none of the program's kinds of wait (${waits//|/, })"
fi
exit "$status"
