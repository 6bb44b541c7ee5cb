#!/usr/bin/env bash
# The Japanese locale ./test runs the tests in a second time: nothing said where the machine
# has it; made by root (its line in /etc/locale.gen enabled or added, the others left as they
# were, then locale-gen); otherwise one line in the user's language saying the pass is skipped.
# Stand-ins for locale, locale-gen and dpkg-query; root's cases in a mount namespace of their
# own, over a locale.gen of the test's.
set -u
src=$(realpath "$2")
work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A copy of ./test's tools that any user can read, and the stand-ins first on the PATH.
mkdir -p "$work/bin" "$work/kt/tools" "$work/log"
chmod 777 "$work/log"
cp -r "$src/tools/packages.sh" "$src/tools/steps.sh" "$src/tools/say.sh" "$src/tools/messages" \
  "$src/tools/japanese_locale.sh" "$work/kt/tools/"
chmod -R a+rX "$work/kt"
stub() {
  printf '#!/usr/bin/env bash\n%s\n' "$2" >"$work/bin/$1"
  chmod 755 "$work/bin/$1"
}
# The locales made are listed in $work/made; locale-gen makes what /etc/locale.gen enables, or
# fails when $work/broken exists.
stub locale '[ "$1" = -a ] && { echo C; echo C.utf8; cat '"$work"'/made 2>/dev/null; }'
stub locale-gen '[ -e '"$work"'/broken ] && { echo "locale-gen: cannot write the archive"; exit 1; }
sed -n "s/^\([a-zA-Z_]*\)\.UTF-8 UTF-8$/\1.utf8/p" /etc/locale.gen >'"$work"'/made'
stub dpkg-query 'echo "install ok installed"'

# step LANG [AS-USER...]: japanese_locale as ./test calls it; out.txt, err.txt, rc.
step() {
  local lang=$1
  shift
  rm -f "$work/log/"*
  (cd "$work/kt" && "$@" env -u LC_ALL -u LC_MESSAGES LANG="$lang" PATH="$work/bin:$PATH" bash -c '
    . tools/packages.sh
    . tools/japanese_locale.sh
    steps_begin "$0/log/test.log"
    japanese_locale' "$work") >"$work/out.txt" 2>"$work/err.txt"
  rc=$?
}
said() { cat "$work/out.txt" "$work/err.txt"; }
is_japanese() { LC_ALL=C grep -q $'[\xe3-\xe9][\x80-\xbf][\x80-\xbf]' <<<"$1"; }

# There already: true, and nothing said.
echo ja_JP.utf8 >"$work/made"
step C.UTF-8
[ "$rc" -eq 0 ] && [ -z "$(said)" ] || fail "present: exit $rc, said: $(said)"

# Root: the locale is made, from a commented line or a line of its own.
if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
  rooted() {
    printf '%s\n' "$2" >"$work/locale.gen"
    rm -f "$work/made" "$work/broken"
    [ -n "${3:-}" ] && touch "$work/broken"
    export -f step
    export work
    unshare -m bash -c 'mount --bind "$work/locale.gen" /etc/locale.gen && step C.UTF-8 &&
      echo "$rc" >"$work/rc"' || echo 1 >"$work/rc"
    rc=$(cat "$work/rc")
  }
  # name | locale.gen | what it must become
  while IFS='|' read -r name before after; do
    rooted "$name" "$(printf '%b' "$before")"
    [ "$rc" -eq 0 ] && [ "$(cat "$work/locale.gen")" = "$(printf '%b' "$after")" ] &&
      [ "$(wc -l <"$work/out.txt")" -eq 1 ] && [ ! -s "$work/err.txt" ] ||
      fail "$name: exit $rc, locale.gen $(tr '\n' ' ' <"$work/locale.gen"), said: $(said)"
  done <<'EOF'
commented|# en_US.UTF-8 UTF-8\n# ja_JP.EUC-JP EUC-JP\n# ja_JP.UTF-8 UTF-8\n|# en_US.UTF-8 UTF-8\n# ja_JP.EUC-JP EUC-JP\nja_JP.UTF-8 UTF-8
absent|en_US.UTF-8 UTF-8\n|en_US.UTF-8 UTF-8\nja_JP.UTF-8 UTF-8
enabled|ja_JP.UTF-8 UTF-8\n|ja_JP.UTF-8 UTF-8
EOF
  rooted "locale-gen fails" $'# ja_JP.UTF-8 UTF-8\n' broken
  [ "$rc" -ne 0 ] && grep -q 'cannot write the archive' "$work/err.txt" ||
    fail "locale-gen failing: exit $rc, said: $(said)"
elif [ "$(id -u)" -eq 0 ]; then
  echo "skipped making the locale: no private mount namespace here (unshare -m refused)"
else
  echo "skipped making the locale: only root makes it"
  [ "${CI:-}" = true ] && fail "making the locale was not tried on CI, where ./test runs as root"
fi

# Not root: one line on standard error in the user's language, and false.
rm -f "$work/made"
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
else
  as_user=()
fi
for lang in C.UTF-8 ja_JP.UTF-8; do
  step "$lang" "${as_user[@]}"
  line=$(cat "$work/err.txt")
  [ "$rc" -ne 0 ] && [ ! -s "$work/out.txt" ] && [ "$(wc -l <"$work/err.txt")" -eq 1 ] ||
    fail "not root ($lang): exit $rc, said: $(said)"
  if [ "$lang" = C.UTF-8 ]; then is_japanese "$line" && fail "not root: Japanese in English: $line"
  else is_japanese "$line" || fail "not root: not Japanese: $line"; fi
done

[ "$failures" -eq 0 ] || exit 1
echo "./test's Japanese locale: kept, made by root, or skipped in one line"
