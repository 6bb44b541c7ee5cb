#!/usr/bin/env bash
# What ./run and ./test tell a teacher: a line a step, the tools' own output in a log that a
# failed step names, one line when all is built, one line when packages cannot be installed;
# the same in Japanese. ./run and ./test are run from a copy, with stand-ins for the package
# tools, sudo, id, CMake and the program that say what they were asked and answer as the case
# needs.
set -u
src=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The copy: ./run, ./test and what they source, a build folder, and the stand-ins first on
# the PATH.
mkdir -p "$work/kt/tools" "$work/bin" "$work/sys"
cp "$src/run" "$src/test" "$work/kt/"
cp -r "$src/tools/packages.sh" "$src/tools/steps.sh" "$src/tools/say.sh" "$src/tools/messages" \
  "$src/tools/japanese_locale.sh" "$work/kt/tools/"
stub() {
  printf '#!/usr/bin/env bash\n%s\n' "$2" >"$work/bin/$1"
  chmod +x "$work/bin/$1"
}
# The machine's own tools but these, whose stand-ins come first: sudo is there only as a stub.
IFS=: read -ra dirs <<<"$PATH"
for d in "${dirs[@]}"; do [ -d "$d" ] && ln -s -t "$work/sys" "$d"/* 2>/dev/null; done
rm -f "$work/sys/"{sudo,apt-get,dpkg-query,id,cmake}
# dpkg-query: installed unless named in $work/missing. apt-get: installs, or fails for a name
# in $work/broken; --print-uris gives a 45 MB download.
stub dpkg-query 'p=${!#}; grep -qx "$p" '"$work"'/missing 2>/dev/null && exit 1; echo "install ok installed"'
# apt-get: installs, or fails for a name in $work/broken, or fails to fetch one in
# $work/unreachable (its last line without a newline, as a tool may leave it);
# --print-uris gives a 45 MB download.
stub apt-get 'echo "apt-get $*" >>'"$work"'/apt.calls
case "$*" in
  *--print-uris*) echo "'"'"'http://deb/x.deb'"'"' x.deb 45000000 MD5Sum:0" ;;
  *install*) p=${!#}; grep -qx "$p" '"$work"'/broken 2>/dev/null && { echo "E: Unable to locate package $p"; exit 100; }
     grep -qx "$p" '"$work"'/unreachable 2>/dev/null && {
       printf "%s" "E: Failed to fetch http://deb.debian.org/debian/pool/main/$p.deb  Temporary failure resolving deb.debian.org"; exit 100; }
     sed -i "/^$p\$/d" '"$work"'/missing; echo "Setting up $p" ;;
  *update*) echo "Reading package lists..." ;;
esac'
# id -u: the user in $work/uid. sudo: lets this user, or, with "refuse" in $work/sudo, asks in
# vain (-n cannot, -v is refused, saying so on its standard error).
stub id 'cat '"$work"'/uid'
echo 1000 >"$work/uid"
stub sudo 'refuse=$(cat '"$work"'/sudo 2>/dev/null)
while [ $# -gt 0 ]; do
  case $1 in
    -n) [ -z "$refuse" ] || exit 1; shift ;;
    -v) [ -z "$refuse" ] && exit 0; echo "Sorry, try again." >&2; echo "sudo: 3 incorrect password attempts" >&2; exit 1 ;;
    -p) shift 2 ;;
    *) break ;;
  esac
done
[ -z "$refuse" ] || exit 1
exec "$@"'
# cmake: configures (writes the cache), or builds as $work/build_says gives, failing on "FAIL".
stub cmake 'if [ "$1" = --build ]; then
  while IFS= read -r l; do [ "$l" = FAIL ] && exit 2; echo "$l"; done <'"$work"'/build_says
else mkdir -p build; echo "-- Configuring done"; touch build/CMakeCache.txt; fi'

# run_script LANG SCRIPT ARGS...: ./SCRIPT from the copy; out.txt, err.txt, rc. run_kt: ./run.
run_script() {
  local lang=$1 script=$2
  shift 2
  # LANG, not LC_ALL: bash itself warns of an LC_ALL this machine has no locale for.
  (cd "$work/kt" && env -u LC_ALL -u LC_MESSAGES LANG="$lang" PATH="$work/bin:$work/sys" "./$script" "$@") \
    >"$work/out.txt" 2>"$work/err.txt" </dev/null
  rc=$?
}
run_kt() {
  local lang=$1
  shift
  run_script "$lang" run "$@"
}
# message LANG KEY VALUES...: the line the scripts' tables give KEY in LANG.
message() {
  local lang=$1
  shift
  env -u LC_ALL -u LC_MESSAGES LANG="$lang" bash -c '. "$0/tools/say.sh" && say "$@"' "$src" "$@"
}
program='#!/bin/sh
echo "the program ran with: $*"'
up_to_date='[100%] Built target kaitentai'
building='[ 10%] Building CXX object a.o
[ 50%] Building CXX object b.o
warning: something the compiler says
[100%] Linking CXX executable kaitentai
[100%] Built target kaitentai'

# All built: nothing but the program.
mkdir -p "$work/kt/build" && touch "$work/kt/build/CMakeCache.txt"
printf '%s\n' "$program" >"$work/kt/build/kaitentai" && chmod +x "$work/kt/build/kaitentai"
echo "$up_to_date" >"$work/build_says"
run_kt C --scale 2
[ "$rc" -eq 0 ] && [ "$(cat "$work/out.txt")" = "the program ran with: --scale 2" ] &&
  [ ! -s "$work/err.txt" ] ||
  fail "up to date: exit $rc, said: $(cat "$work/out.txt" "$work/err.txt")"

# A build: its line with a count, the compiler's own words only in the log.
echo "$building" >"$work/build_says"
run_kt C
grep -q '^Building Kaitentai: 10 %$' "$work/out.txt" && grep -q '^Building Kaitentai: done$' "$work/out.txt" ||
  fail "building: no progress count: $(cat "$work/out.txt")"
grep -q warning "$work/out.txt" "$work/err.txt" && fail "building: the compiler's output reached the terminal"
grep -q 'warning: something' "$work/kt/build/run.log" || fail "building: the compiler's output is not in the log"
[ "$(tail -n 2 "$work/out.txt")" = "Starting Kaitentai.
the program ran with: " ] || fail "building: the program did not start after saying so"

# A fresh clone: configuring is a step of its own.
rm -rf "$work/kt/build/CMakeCache.txt"
echo "$up_to_date" >"$work/build_says"
run_kt C
[ "$(head -n 1 "$work/out.txt")" = "Configuring the build in build/..." ] ||
  fail "configuring: said $(head -n 1 "$work/out.txt")"

# A failed build: which step, where the log is, its last lines; exit 1, the program not started.
printf '%s\n' "[ 10%] Building CXX object a.o" "a.cpp:1: error: expected ';'" FAIL >"$work/build_says"
run_kt C
[ "$rc" -eq 1 ] || fail "failed build: exit $rc"
grep -q "^Failed: Building Kaitentai. The tools' own output is in $work/kt/build/run.log; its last lines:$" "$work/err.txt" &&
  grep -q "error: expected ';'" "$work/err.txt" || fail "failed build: said $(cat "$work/err.txt")"
grep -q "the program ran" "$work/out.txt" && fail "failed build: the program started"
grep -q "done" "$work/out.txt" && fail "failed build: said it was done"

# Missing packages: a line for each, with its size; a package that cannot be installed stops
# the run, saying so.
echo "$up_to_date" >"$work/build_says"
printf '%s\n' libsdl2-dev unifont >"$work/missing"
run_kt C
grep -q '^Installing libsdl2-dev (about 45 MB to download)...$' "$work/out.txt" &&
  grep -q '^Installing unifont (about 45 MB to download)...$' "$work/out.txt" && [ "$rc" -eq 0 ] ||
  fail "installing: exit $rc, said $(cat "$work/out.txt" "$work/err.txt")"
grep -q 'Setting up' "$work/out.txt" && fail "installing: apt-get's output reached the terminal"
# A package this system lacks: one line with apt-get's reason; false, so ./run ends.
printf '%s\n' unifont >"$work/missing"
echo unifont >"$work/broken"
run_kt C
[ "$rc" -eq 1 ] && [ "$(cat "$work/err.txt")" = "$(message C install_failed unifont \
  "E: Unable to locate package unifont" "$work/kt/build/run.log")" ] ||
  fail "a failed install: exit $rc, said $(cat "$work/err.txt")"
rm -f "$work/missing" "$work/broken"

# Packages this user cannot install, or cannot download: one line on the terminal, in the
# user's language, before anything is installed where installing is not allowed, and the
# run ends there; the administrator's line holds the missing packages. The log ends its lines.
echo "$up_to_date" >"$work/build_says"
packages='libsdl2-dev unifont'
command="apt-get update && apt-get install -y --no-install-recommends $packages"
for script in run test; do
  for case in no_sudo sudo_refused download_failed; do
    for lang in C.UTF-8 ja_JP.UTF-8; do
      tr ' ' '\n' <<<"$packages" >"$work/missing"
      rm -f "$work/apt.calls" "$work/sudo" "$work/unreachable" "$work/kt/build/"{run,test}.log
      echo 1000 >"$work/uid"
      case $case in
        no_sudo)
          mv "$work/bin/sudo" "$work/sudo.stub"
          want=$(message "$lang" need_admin "./$script" "$command")
          has="su -c '$command'" ;;
        sudo_refused)
          echo refuse >"$work/sudo"
          want=$(message "$lang" sudo_refused "./$script" "$command")
          has="sudo sh -c '$command'" ;;
        download_failed)
          echo libsdl2-dev >"$work/unreachable"
          want=$(message "$lang" download_failed libsdl2-dev "./$script" "$work/kt/build/$script.log")
          has=$work/kt/build/$script.log ;;
      esac
      run_script "$lang" "$script"
      [ -e "$work/sudo.stub" ] && mv "$work/sudo.stub" "$work/bin/sudo"
      said="./$script, $case, $lang: exit $rc, said $(cat "$work/err.txt")"
      [ "$rc" -eq 1 ] || fail "$said"
      [ "$(cat "$work/err.txt")" = "$want" ] || fail "$said; not: $want"
      [[ $(cat "$work/err.txt") == *"$has"* ]] || fail "$said; not saying: $has"
      grep -q "the program ran" "$work/out.txt" && fail "$said; the program started"
      grep -q "^cmake --build\|Configuring" "$work/out.txt" && fail "$said; it went on to build"
      if [ "$case" = download_failed ]; then
        grep -q 'Failed to fetch' "$work/kt/build/$script.log" || fail "$said; apt-get's words are not in the log"
        grep -qFx "$want" "$work/kt/build/$script.log" && [ -z "$(tail -c 1 "$work/kt/build/$script.log")" ] ||
          fail "$said; the log does not end with the line on a line of its own"
      else
        grep -q 'install -y\|update' "$work/apt.calls" 2>/dev/null && fail "$said; it installed before saying so"
        grep -q 'Sorry' "$work/out.txt" "$work/err.txt" && fail "$said; sudo's own words reached the terminal"
      fi
    done
  done
done
rm -f "$work/missing" "$work/unreachable" "$work/sudo"

# ./test --quick: the normal build, then only the tests that need no display nor browser, and
# nothing after them; an argument it does not know is refused in one line.
rm -f "$work/sys/"{ctest,npm}
stub ctest 'echo "$*" >>'"$work"'/ctest.calls'
stub npm 'exit 0'
echo "$up_to_date" >"$work/build_says"
rm -f "$work/ctest.calls"
run_script C test --quick
calls=$(cat "$work/ctest.calls" 2>/dev/null)
tiers=$(sed -n "s/.* -L \([^ ]*\).*/\1/p" <<<"$calls")
[ "$rc" -eq 0 ] && [ "$(wc -l <<<"$calls")" -eq 1 ] && [ -n "$tiers" ] && [ ! -e "$work/kt/build-asan" ] ||
  fail "./test --quick: exit $rc, ctest ${calls:-not run}, said $(cat "$work/out.txt" "$work/err.txt")"
for label in unit cli server window browser webkit load; do
  case $label in unit | cli | server) want=0 ;; *) want=1 ;; esac
  [[ $label =~ $tiers ]]
  [ $? -eq $want ] || fail "./test --quick: the label $label is $([ $want -eq 0 ] && echo "not ")run ($tiers)"
done
for lang in C ja_JP.UTF-8; do
  run_script "$lang" test --bogus
  [ "$rc" -eq 2 ] && [ "$(cat "$work/err.txt")" = "$(message "$lang" test_unknown_argument --bogus)" ] ||
    fail "./test --bogus ($lang): exit $rc, said $(cat "$work/err.txt")"
done

# In Japanese: the same steps, in Japanese; the arguments of --web refused in one line.
is_japanese() { LC_ALL=C grep -q $'[\xe3-\xe9][\x80-\xbf][\x80-\xbf]' <<<"$1"; }
echo "$building" >"$work/build_says"
run_kt ja_JP.UTF-8
is_japanese "$(head -n 1 "$work/out.txt")" && grep -q '^回転体シミュレーションを起動します。$' "$work/out.txt" ||
  fail "Japanese steps: $(cat "$work/out.txt")"
for args in "--web --port" "--web --port 70000" "--web --bogus"; do
  for lang in C ja_JP.UTF-8; do
    # shellcheck disable=SC2086
    run_kt "$lang" $args
    line=$(cat "$work/err.txt")
    [ "$rc" -eq 2 ] && [ "$(wc -l <"$work/err.txt")" -eq 1 ] && [[ $line == "./run --web: "* ]] ||
      fail "./run $args ($lang): exit $rc, said $line"
    if [ "$lang" = C ]; then is_japanese "$line" && fail "./run $args: Japanese in English: $line"
    else is_japanese "$line" || fail "./run $args: not Japanese: $line"; fi
  done
done

# Each table holds every message, each on one line, the Japanese in Japanese.
# shellcheck source=/dev/null
tables() { (. "$src/tools/messages/$1.sh" && for k in "${!MSG[@]}"; do printf '%s\t%s\n' "$k" "${MSG[$k]}"; done | sort); }
en=$(tables en) ja=$(tables ja)
[ "$(cut -f1 <<<"$en")" = "$(cut -f1 <<<"$ja")" ] ||
  fail "the tables differ in their messages: $(diff <(cut -f1 <<<"$en") <(cut -f1 <<<"$ja") | tr '\n' ' ')"
while IFS=$'\t' read -r key text; do
  is_japanese "$text" || fail "ja: $key is not Japanese: $text"
  [ "$(grep -o '%s' <<<"$text" | wc -l)" = "$(grep "^$key"$'\t' <<<"$en" | grep -o '%s' | wc -l)" ] ||
    fail "ja: $key has other values than in English"
done <<<"$ja"
while IFS=$'\t' read -r key text; do
  is_japanese "$text" && fail "en: $key is Japanese: $text"
done <<<"$en"

# Every message the scripts say is in the tables, and every one in the tables is said.
said=$(cat "$src/run" "$src/test" "$src/tools/"*.sh | grep -o 'say [a-z_][a-z_]*' | cut -d' ' -f2 | sort -u)
[ "$said" = "$(cut -f1 <<<"$en" | sort -u)" ] ||
  fail "the scripts and the tables differ: $(diff <(echo "$said") <(cut -f1 <<<"$en" | sort -u) | tr '\n' ' ')"

[ "$failures" -eq 0 ] || exit 1
echo "./run and ./test say each step, name their log on failure, say in one line what to run where they cannot install, and speak both languages"
