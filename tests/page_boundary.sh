#!/usr/bin/env bash
# The page's boundary is kept in one place on each side. C++: page/boundary.cpp is the only file
# that calls JavaScript, and the functions page/boundary.h declares for the page are exactly those
# the build exports. JavaScript: web/program.js is the only script that names the Module or the
# program's functions, the page's scripts share no global but window.kaitentai and write no
# picture size of their own, every function a script calls is one the header declares, and
# every call the C++ makes into the page is one program.js hands on. The web backend includes
# nothing of the page's floor. The check proves it sees each rule broken on a planted copy
# before it looks at the sources. Args: <kaitentai binary> <source dir>.
set -u
src=$(realpath "$2")

# The sources of ROOT a rule reads: C++ and scripts outside builds, tests' fixtures and packages.
sources() {
  find "$1" \( -name .git -o -name node_modules -o -path "$1/build*" -o -path "$1/dist" \) -prune -o \
    -type f -name "$2" -print
}

# Prints what breaks the boundary in the tree at ROOT, one problem a line.
problems() {
  local root=$1 header=$1/page/boundary.h module=$1/web/program.js calls_made=$1/page/boundary.cpp
  local f declared exported called
  for f in "$header" "$module" "$calls_made" "$root/page/CMakeLists.txt"; do
    [ -f "$f" ] || echo "no ${f#"$root"/}"
  done

  # Calls into JavaScript, and exports past the build's list.
  { sources "$root" '*.cpp'; sources "$root" '*.h'; } | grep -v "^$calls_made\$" |
    xargs -r grep -HnE '\b(EM_JS|EM_ASYNC_JS|EM_ASM[A-Z_]*|emscripten_run_script[a-z_]*)\b' |
    sed "s|^$root/|calls JavaScript outside page/boundary.cpp: |"
  { sources "$root" '*.cpp'; sources "$root" '*.h'; } | xargs -r grep -HnE '\bEMSCRIPTEN_KEEPALIVE\b' |
    sed "s|^$root/|exported past the build's list: |"

  # The header's functions for the page, the build's exports, and what the scripts call.
  declared=$(awk '/^extern "C" \{/{on = 1; next} on && /^\}/{on = 0} on' "$header" 2>/dev/null |
    grep -oE '\bkt_[a-z0-9_]+\(' | tr -d '(' | sort -u)
  exported=$(awk '/^set\(KT_PAGE_EXPORTS/{on = 1} on; on && /\)/{on = 0}' "$root/page/CMakeLists.txt" 2>/dev/null |
    grep -oE '\bkt_[a-z0-9_]+' | sort -u)
  [ -n "$declared" ] || echo "page/boundary.h declares no function for the page"
  comm -23 <(echo "$declared") <(echo "$exported") | sed '/^$/d; s/^/declared for the page, not exported: /'
  comm -13 <(echo "$declared") <(echo "$exported") | sed '/^$/d; s/^/exported, not declared in page\/boundary.h: /'
  # The program's functions are the only snake_case calls in the page's scripts.
  called=$(cat "$root"/web/*.js | grep -oE '\.[a-z0-9]+(_[a-z0-9]+)+\(' | tr -d '.(' | sed 's/^/kt_/' | sort -u)
  comm -23 <(echo "$called") <(echo "$declared") | sed '/^$/d; s/^kt_/a script calls what page\/boundary.h does not declare: /'

  # The calls into the page: each one the C++ makes is one program.js takes, and back.
  local made taken
  made=$(grep -oE 'Module\.page\.[A-Za-z]+' "$calls_made" 2>/dev/null | sed 's/.*\.//' | sort -u)
  taken=$(awk '/^  const (CALLS|calls) = \{/{on = 1; next} on && /^  \};/{on = 0} on' "$module" 2>/dev/null |
    grep -oE '(^|[ ,{])[A-Za-z]+:' | tr -d ' ,{:' | sort -u)
  [ -n "$made" ] || echo "page/boundary.cpp makes no call into the page"
  comm -23 <(echo "$made") <(echo "$taken") | sed '/^$/d; s/^/a call into the page that web\/program.js does not take: /'
  comm -13 <(echo "$made") <(echo "$taken") | sed '/^$/d; s/^/web\/program.js takes a call the C++ never makes: /'

  # The scripts: the Module, the program's functions and the one global.
  sources "$root" '*.js' | grep -v "^$module\$" |
    xargs -r grep -HnE '\b(Module|_kt_[a-z0-9_]*|ccall|cwrap|HEAP(U?8|U?16|U?32|F32|F64))\b' |
    sed "s|^$root/|a script past web/program.js: |"
  sources "$root" '*.js' | xargs -r grep -HnE 'window\.kaitentai[A-Za-z0-9_$]' |
    sed "s|^$root/|a global beside window.kaitentai: |"
  grep -HnE 'window\.[A-Za-z_$][A-Za-z0-9_$]*[[:space:]]*=[^=]' "$root"/web/*.js |
    grep -vE 'window\.kaitentai[[:space:]]*=|^[^:]*/web/program\.js:[0-9]+:[[:space:]]*window\.Module[[:space:]]*=' |
    sed "s|^$root/|a global beside window.kaitentai: |"
  grep -HnE '\b(640|400)\b' "$root"/web/*.js | sed "s|^$root/|a picture size the program did not tell: |"

  # The backend's floor sees none of the page's.
  sources "$root/runtime" '*.[ch]*' |
    xargs -r grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([.]{1,2}/)*page/' |
    sed "s|^$root/|the run-time includes the page's floor: |"
}

# A copy of the sources the rules read, in which each planted fault must be found.
fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
clean=$fixture/clean
mkdir -p "$clean"
for d in page runtime web lesson program files sys cli; do
  [ -d "$src/$d" ] && cp -r "$src/$d" "$clean/"
done
# The sources must pass before anything is planted in them.
if found=$(problems "$clean") && [ -n "$found" ]; then
  echo "FAIL: the page's boundary is broken:"
  echo "$found"
  exit 1
fi

# plant SAID FILE LINE [AFTER]: LINE added to FILE (at its end, or after the first line
# matching the pattern AFTER) must be reported by the problem starting SAID.
plant() {
  local said=$1 file=$2 line=$3 after=${4:-}
  rm -rf "$fixture/planted"
  cp -r "$clean" "$fixture/planted"
  if [ -n "$after" ]; then
    sed -i "0,/$after/{/$after/a\\
$line
}" "$fixture/planted/$file"
  else
    printf '%s\n' "$line" >>"$fixture/planted/$file"
  fi
  if ! problems "$fixture/planted" | grep -q "^$said"; then
    echo "FAIL: not caught as \"$said\": $file: $line"
    exit 1
  fi
}
plant "a script past" web/quiz.js 'window.Module._kt_quiz_where(0);'
plant "a script past" web/cuts.js 'const px = HEAPU8[0];'
plant "a global beside" web/look_back.js 'window.kaitentaiLookBack = {};'
plant "a global beside" web/save.js 'window.saving = true;'
plant "a picture size" web/save.js 'const W = 640;'
plant "calls JavaScript outside" page/web_quiz.cpp 'EM_JS(void, kt_quiz_js, (), { Module.page.beep(); });'
plant "calls JavaScript outside" runtime/backends/web/web_backend.cpp 'void f() { EM_ASM({ console.log(1); }); }'
plant "calls JavaScript outside" page/web_panel.h 'EM_JS(int, kt_panel_js, (), { return 1; });'
plant "exported past" page/web_cuts.cpp 'extern "C" EMSCRIPTEN_KEEPALIVE int kt_cuts_more() { return 0; }'
plant "declared for the page, not exported" page/boundary.h 'int kt_quiz_more(int n);' '^int kt_quiz_hints'
plant "exported, not declared" page/CMakeLists.txt '  kt_cuts_more' '^set(KT_PAGE_EXPORTS'
plant "a script calls what" web/quiz.js 'kt().program.quiz_more(1);'
plant "a call into the page that" page/boundary.cpp 'EM_JS(void, kt_js_more, (), { Module.page.more(); });'
plant "web/program.js takes a call" web/program.js '    more: "screen",' '^  const CALLS = {'
plant "the run-time includes" runtime/backends/web/web_backend.cpp '#include "page/boundary.h"'
echo "each rule catches its planted fault"

found=$(problems "$src")
if [ -n "$found" ]; then
  echo "FAIL: the page's boundary is broken:"
  echo "$found"
  exit 1
fi
echo "the page's boundary: $(awk '/^extern "C" \{/{on = 1; next} on && /^\}/{on = 0} on' "$src/page/boundary.h" |
  grep -cE '\bkt_[a-z0-9_]+\(') functions for the page, each exported; every call into JavaScript in page/boundary.cpp, each taken by web/program.js"
