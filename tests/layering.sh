#!/usr/bin/env bash
# The run-time under screen/ knows nothing of the program: no file there includes anything
# from core/, menus/, simulation/ or app/, however the path is written.
set -u
src=$(realpath "$2")

# Prints the offending include lines of the files given.
program_includes() {
  grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([.]{1,2}/)*(core|menus|simulation|app)/' "$@"
}

# The pattern must see each way of writing such an include, and leave the run-time's own alone.
fixture=$(mktemp)
trap 'rm -f "$fixture"' EXIT
printf '%s\n' '#include "core/program.h"' '  #  include <menus/menusel.h>' \
  '#include "../../simulation/stages.h"' '#include "./app/options.h"' \
  '#include "screen/runtime.h"' '#include "screen/backends/web/page.h"' '// see core/keys.h' >"$fixture"
found=$(program_includes "$fixture" | wc -l)
if [ "$found" -ne 4 ]; then
  echo "FAIL: the check finds $found of the 4 program includes in its fixture"
  exit 1
fi

files=$(find "$src/screen" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.cc' -o -name '*.hpp' \))
[ -n "$files" ] || { echo "FAIL: no sources under $src/screen"; exit 1; }
# shellcheck disable=SC2086
if bad=$(program_includes $files); then
  echo "FAIL: the run-time includes the program:"
  echo "${bad//$src\//}"
  exit 1
fi
echo "screen/ includes nothing of the program ($(echo "$files" | wc -l) files)"
