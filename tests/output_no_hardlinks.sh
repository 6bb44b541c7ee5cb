#!/usr/bin/env bash
# On a file system without hard links (a FAT memory stick, where teachers' files live) the old
# files are moved aside rather than given a second name; when a later output of the same run
# cannot be put in place, every old file must be back on its own name, whole, and nothing of
# the run left. strace stands in for the memory stick: link() fails as it does there.
set -u
bin=$(realpath "$1")
if ! command -v strace >/dev/null; then
  echo "skipped: strace is not installed, so no file system without hard links can be played"
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi
# The sanitizers' leak check cannot run under strace.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
outputs=(--png p.png --trace t.jsonl --gif g.gif)
names=(p.png t.jsonl g.gif)
fresh() {
  rm -rf ./* ./.[!.]* 2>/dev/null
  for f in "${names[@]}"; do echo "old $f" >"$f"; done
}
is_old() { printf 'old %s\n' "$1" | cmp -s - "$1"; }
all_old() {
  local f
  for f in "${names[@]}"; do
    is_old "$f" || return 1
  done
}
# What each name holds now, for a failure's line.
state() {
  local f
  for f in "${names[@]}"; do
    if [ ! -e "$f" ]; then printf '%s missing; ' "$f"
    elif is_old "$f"; then printf '%s old; ' "$f"
    else printf '%s new; ' "$f"; fi
  done 2>/dev/null
}
left() { find . -mindepth 1 -maxdepth 1 -name '.*' -printf '%f '; }
nolinks=(-e "inject=link,linkat:error=EPERM")

# Without hard links and nothing else failing, the run puts every output in place.
fresh
strace -f -o renames.txt -e trace=link,linkat,rename,renameat,renameat2 "${nolinks[@]}" \
  "$bin" --headless --keys ENTER "${outputs[@]}" >/dev/null 2>err.txt
rc=$?
[ "$rc" -eq 0 ] || fail "without hard links: exit $rc: $(head -n 1 err.txt)"
for f in "${names[@]}"; do
  if is_old "$f" || [ ! -s "$f" ]; then fail "without hard links: $f not replaced"; fi
done
[ -z "$(left)" ] || fail "without hard links: left behind: $(left)"
# Each old file went aside by a rename of its own before its new one came: with three outputs,
# at least six renames, and one of the three old names moved away.
moves=$(grep -cE '^[0-9]+ +rename[a-z0-9]*\(.*= 0$' renames.txt)
[ "$moves" -ge 6 ] || fail "without hard links: $moves renames, not the six of three files moved aside and replaced"
aside=$(grep -cE 'rename[a-z0-9]*\("[^"]*/(p\.png|t\.jsonl|g\.gif)", .*= 0$' renames.txt)
[ "$aside" -eq 3 ] || fail "without hard links: $aside old files moved aside, not 3"

# A later output that cannot be put in place (its rename fails, at the 2nd to the 6th): every
# old file back on its name, the run failed in one line, nothing left.
for n in 2 3 4 5 6; do
  fresh
  strace -f -o /dev/null -e trace=link,linkat,rename,renameat,renameat2 "${nolinks[@]}" \
    -e "inject=rename,renameat,renameat2:error=EIO:when=$n" \
    "$bin" --headless --keys ENTER "${outputs[@]}" >/dev/null 2>err.txt
  rc=$?
  [ "$rc" -ne 0 ] || fail "rename $n failed: the run said it succeeded"
  [ "$(wc -l <err.txt)" -eq 1 ] || fail "rename $n failed: not one line: $(cat err.txt)"
  all_old || fail "rename $n failed: an old file is not back on its name: $(state)"
  [ -z "$(left)" ] || fail "rename $n failed: left behind: $(left)"
done

[ "$failures" -eq 0 ] && echo "all cases pass"
[ "$failures" -eq 0 ]
