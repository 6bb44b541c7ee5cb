#!/usr/bin/env bash
# What --png and --trace do to what is already there: a regular file is replaced whole or
# not at all, anything else (a device, a pipe, /dev/stdout, another user's file) is never
# replaced, a user's files beside the target are never touched, a failed or signalled run
# leaves the old files as they were and no temporary file. Run by root, the table runs again
# as an unprivileged user (setpriv), where permissions matter.
set -u
# As root, a faulty program would replace the machine's own /dev/null: the table runs in a
# private mount namespace with a /dev of its own.
if [ "$(id -u)" -eq 0 ] && [ -z "${KT_PRIVATE_DEV:-}" ] && [ -z "${3:-}" ]; then
  if unshare -m true 2>/dev/null; then
    exec unshare -m --propagation private env KT_PRIVATE_DEV=1 bash -c '
      mount -t tmpfs -o mode=755 tmpfs /dev || exit 1
      for d in null:3 zero:5 full:7 random:8 urandom:9; do
        mknod -m 666 "/dev/${d%%:*}" c 1 "${d#*:}"
      done
      ln -s /proc/self/fd /dev/fd
      for n in 0:stdin 1:stdout 2:stderr; do ln -s "/proc/self/fd/${n%%:*}" "/dev/${n#*:}"; done
      exec bash "$0" "$@"' "$0" "$@"
  fi
  echo "no private mount namespace: as root, the cases that write to /dev are left out" \
    "(they run as the unprivileged user, and a device node of the test's own stands in)"
  KT_PRIVATE_DEV=none
fi
bin=$(realpath "$1")
src=$2
as_user=${3:-}
failures=0
work=$(mktemp -d)
refs=$(mktemp -d)
trap 'rm -rf "$work" "$refs"' EXIT
cd "$work" || exit 1
who=$([ "$(id -u)" -eq 0 ] && echo root || echo "user $(id -un)")
# shellcheck source=tests/messages.bash
. "$src/tests/messages.bash"

fail() {
  echo "FAIL ($who): $*"
  failures=$((failures + 1))
}

# The run in each case: a few screens, a trace of about 35 KB.
keys=ENTER
png_magic=$'\x89PNG'

is_png() { [ "$(head -c 4 "$1" 2>/dev/null)" = "$png_magic" ]; }
is_trace() { head -n 1 "$1" 2>/dev/null | grep -q '^{"op":"key","n":3'; }
# Hidden names are the program's temporary files; none may be left.
no_temps() {
  local left
  left=$(find "${1:-.}" -mindepth 1 -maxdepth 1 -name '.*' -printf '%f\n')
  [ -z "$left" ] || fail "$2: temporary files left: $left"
}
temps_in() { find "$1" -mindepth 1 -maxdepth 1 -name '.kaitentai.*' 2>/dev/null | wc -l; }
run() {
  "$bin" --headless --keys "$keys" "$@" >out.txt 2>err.txt
  rc=$?
}
expect_rc() {
  [ "$rc" -eq "$1" ] || fail "$2: exit $rc, not $1: $(head -n 1 err.txt)"
  [ "$(wc -l <err.txt)" -le "$([ "$1" -eq 2 ] && echo 999 || echo 1)" ] ||
    fail "$2: more than one line on stderr"
  if [ "$1" -ne 0 ]; then
    [[ "$(head -n 1 err.txt)" == "kaitentai: "* ]] || fail "$2: message '$(head -n 1 err.txt)'"
  fi
}
fresh() { rm -rf ./* ./.[!.]* 2>/dev/null; }

# A good run: both files new, whole, with the permissions a new file gets.
fresh
(umask 027 && "$bin" --headless --keys "$keys" --png p.png --trace t.jsonl >out.txt 2>err.txt)
rc=$?
expect_rc 0 "new files"
is_png p.png && is_trace t.jsonl || fail "new files: not a PNG and a trace"
[ "$(stat -c %a p.png)" = 640 ] || fail "new file mode $(stat -c %a p.png) under umask 027"
no_temps . "new files"

# An existing file is replaced and keeps its permissions.
fresh
echo old >p.png && chmod 604 p.png
run --png p.png
expect_rc 0 "existing file"
is_png p.png && [ "$(stat -c %a p.png)" = 604 ] || fail "existing file: not replaced keeping mode 604"

# Devices and pipes are written into, never replaced.
fresh
shared_dev=$([ "${KT_PRIVATE_DEV:-}" = none ] && echo no || echo yes)
if [ "$shared_dev" = yes ]; then
  run --png /dev/null --trace t.jsonl
  expect_rc 0 "/dev/null"
  [ -c /dev/null ] || fail "/dev/null is no longer a device"
fi
if [ "$(id -u)" -eq 0 ]; then
  mknod mynull c 1 3
  run --png mynull
  expect_rc 0 "a device node"
  [ -c mynull ] || fail "a device node named as output became $(stat -c %F mynull)"
fi
if [ "$shared_dev" = yes ]; then
  run --trace /dev/full
  expect_rc 1 "/dev/full"
  grep -qF "$(reason ENOSPC)" err.txt || fail "/dev/full: $(cat err.txt)"
  [ -c /dev/full ] || fail "/dev/full is no longer a device"
fi
mkfifo fifo
timeout 20 cat fifo >from_fifo &
run --trace fifo
wait
expect_rc 0 "a pipe"
[ -p fifo ] && is_trace from_fifo || fail "a pipe: replaced, or the trace did not go through"
if [ "$shared_dev" = yes ]; then
  run --trace /dev/stdout
  cp out.txt via_stdout.jsonl
  run --trace t.jsonl
  cmp -s via_stdout.jsonl t.jsonl || fail "/dev/stdout into a file: not the trace"
  "$bin" --headless --keys "$keys" --trace /dev/stdout 2>err.txt | cmp -s - t.jsonl ||
    fail "/dev/stdout into a pipe: not the trace"
  [ -L /dev/stdout ] || fail "/dev/stdout is no longer a link"
fi
no_temps . "devices"

# Links: through a link to a file, that file is replaced and the link stays; a link to
# nowhere is refused.
fresh
echo old >real.png && ln -s real.png link.png
run --png link.png
expect_rc 0 "a link"
[ -L link.png ] && is_png real.png || fail "a link: replaced, or its file not written"
ln -s nowhere.png dangling.png
run --png dangling.png
expect_rc 2 "a link to nowhere"
[ -e nowhere.png ] && fail "a link to nowhere: the file it names was made"
no_temps . "links"

# Names beside the target are the user's: an old side-file name, a link planted there.
fresh
echo mine >p.png.part
echo precious >victim.txt && ln -s victim.txt t.jsonl.part
run --png p.png --trace t.jsonl
expect_rc 0 "side names"
[ "$(cat p.png.part)" = mine ] || fail "side names: the user's p.png.part was touched"
[ "$(cat victim.txt)" = precious ] && [ -L t.jsonl.part ] ||
  fail "side names: a link named t.jsonl.part was followed or replaced"
run --png X --trace X.part
expect_rc 0 "X and X.part"
is_png X && is_trace X.part || fail "X and X.part: not a PNG and a trace"
no_temps . "side names"

# The same file twice, by any name, is a usage error and writes nothing.
fresh
echo old >a && ln a hard && ln -s a soft && mkdir sub
for pair in "a a" "a ./a" "a hard" "a soft" "a $work/a" "new sub/../new"; do
  set -- $pair
  run --png "$1" --trace "$2"
  expect_rc 2 "the same file as '$1' and '$2'"
  grep -qF "$(message SameFile "$2" --png "$1")" err.txt || fail "'$1' and '$2': $(head -n 1 err.txt)"
  [ "$(cat a)" = old ] && [ ! -e new ] || fail "'$1' and '$2': a file was written"
done
no_temps . "the same file"

# A path is judged by what it opens. Any spelling of standard output, "-" among them, writes
# into the file standard output already points to, where the shell put it, and replaces
# nothing; a folder reached through /proc is that folder; a descriptor open for reading only
# is refused; never an append to a file.
fresh
run --png "$refs/ref.png" --trace "$refs/ref.jsonl"
expect_rc 0 "the reference run"
if [ "$shared_dev" = yes ]; then
  for spelling in - /dev/stdout //dev/stdout /dev//stdout /dev/./stdout /dev/../dev/stdout \
    /dev/fd/1 /proc/self/fd/1 /proc/self/../self/fd/1; do
    { echo HEADER; "$bin" --headless --keys "$keys" --png "$spelling" 2>err.txt; echo TRAILER; } >so.txt
    { echo HEADER; cat "$refs/ref.png"; echo TRAILER; } >want.txt
    cmp -s so.txt want.txt || fail "--png $spelling into a file: not HEADER, the PNG, TRAILER"
  done
  "$bin" --headless --keys "$keys" --trace - 2>err.txt | cmp -s - "$refs/ref.jsonl" ||
    fail "--trace - into a pipe: not the trace"
  "$bin" --headless --keys "$keys" --png /dev/stdout --trace so.txt >so.txt 2>err.txt
  rc=$?
  expect_rc 2 "--trace naming the file standard output points to"
  grep -qF "$(message SameFile so.txt --png /dev/stdout)" err.txt ||
    fail "--trace naming standard output's file: $(head -n 1 err.txt)"
  run --png - --trace /dev/fd/1
  expect_rc 2 "- and /dev/fd/1"
fi
echo old >a.png
run --png /proc/self/cwd/a.png
expect_rc 0 "a folder reached through /proc"
cmp -s a.png "$refs/ref.png" || fail "/proc/self/cwd/a.png: not replaced by the PNG (appended?)"
echo old >a.png
"$bin" --headless --keys "$keys" --png /proc/self/fd/5 5<a.png >out.txt 2>err.txt
rc=$?
expect_rc 2 "a descriptor open for reading only"
[ "$(cat a.png)" = old ] || fail "a descriptor open for reading only: the file changed"
exec 6>>appended.txt
echo kept >&6
"$bin" --headless --keys "$keys" --png /proc/self/fd/6 6>&6 >out.txt 2>err.txt
rc=$?
exec 6>&-
expect_rc 0 "a descriptor open for appending, given by the shell"
{ echo kept; cat "$refs/ref.png"; } | cmp -s - appended.txt || fail "/proc/self/fd/6: not written after kept"
run --stages -
expect_rc 2 "--stages -"
no_temps . "spellings"

# says ID FILE: the first line of FILE is the program's message ID in English or in Japanese,
# as sys/messages_*.cpp write it, its values standing for anything.
says() {
  local line text lang
  line=$(head -n 1 "$2")
  for lang in en ja; do
    text=$(table_text "$src/sys/messages_$lang.cpp" "Msg::$1")
    [ -n "$text" ] || fail "no message $1 in sys/messages_$lang.cpp"
    # shellcheck disable=SC2053 # the text is the pattern, each {N} matching anything
    [ -n "$text" ] && [[ $line == *${text//\{[0-9]\}/*} ]] && return 0
  done
  return 1
}

# Closed standard streams: what the program opens never takes their numbers.
fresh
"$bin" --headless --keys "$keys" --png p.png --trace t.jsonl >&- 2>err.txt
rc=$?
expect_rc 0 "standard output closed"
cmp -s p.png "$refs/ref.png" && cmp -s t.jsonl "$refs/ref.jsonl" ||
  fail "standard output closed: the outputs hold something else"
# An output named as a closed standard output, in any spelling, would be lost unseen: refused
# before anything runs, and nothing is written.
closed_spellings=(- /proc/self/fd/1 /proc/self/../self/fd/1)
[ "$shared_dev" = yes ] && closed_spellings+=(/dev/stdout /dev/fd/1)
for spelling in "${closed_spellings[@]}"; do
  for row in "--figure 1 --gif @ --png p.png" "--figure 1 --png @ --gif g.gif" \
    "--headless --keys ENTER --trace @ --png p.png" "--figure 1 --sheet @ --png p.png"; do
    rm -f p.png g.gif
    # shellcheck disable=SC2086 # the row is words
    "$bin" ${row//@/$spelling} >&- 2>err.txt
    rc=$?
    expect_rc 2 "$row with standard output closed, @ = $spelling"
    [ "$rc" -eq 2 ] || continue
    says StandardOutputClosed err.txt || fail "$row, @ = $spelling closed: $(head -n 1 err.txt)"
    [ -e p.png ] || [ -e g.gif ] && fail "$row, @ = $spelling closed: the other output was written"
  done
done
"$bin" --version >&- 2>err.txt
rc=$?
expect_rc 1 "--version with standard output closed"
"$bin" --headless --keys "$keys" --png p.png --trace t.jsonl 2>&-
rc=$?
[ "$rc" -eq 0 ] && cmp -s t.jsonl "$refs/ref.jsonl" && cmp -s p.png "$refs/ref.png" ||
  fail "standard error closed: exit $rc, or the outputs hold something else"
"$bin" --headless --keys "$keys" --trace t.jsonl --png rodir/p.png 2>&-
rc=$?
[ "$rc" -eq 2 ] && cmp -s t.jsonl "$refs/ref.jsonl" || fail "standard error closed, a bad path: exit $rc, trace changed"
"$bin" --headless --keys-file - --trace t.jsonl <&- >out.txt 2>err.txt
rc=$?
expect_rc 0 "standard input closed"
no_temps . "closed streams"

# A keys file as Windows Notepad saves it: a byte-order mark, CR LF.
fresh
printf '\xEF\xBB\xBFENTER\r\n' >bom.keys
run_keys() { "$bin" --headless --keys-file "$@" >out.txt 2>err.txt; rc=$?; }
run_keys bom.keys --trace t.jsonl
expect_rc 0 "a keys file with a byte-order mark"
cmp -s t.jsonl "$refs/ref.jsonl" || fail "a keys file with a byte-order mark: another run"
"$bin" --headless --keys-file - --trace t.jsonl <bom.keys >out.txt 2>err.txt
rc=$?
expect_rc 0 "a byte-order mark on standard input"
printf 'ENTER \xEF\xBB\xBF\xE2\x80\xAEX\xE2\x80\xA8\n' >marks.keys
run_keys marks.keys
expect_rc 2 "marks within a script"
grep -q 'u202E' err.txt && grep -q 'u2028' err.txt && ! grep -q $'\xE2\x80\xAE' err.txt ||
  fail "bidirectional and line-separator marks not escaped: $(head -n 1 err.txt)"

# Names up to 255 bytes, new and replaced; 256 is the system's refusal, before the run.
fresh
long=$(printf 'n%.0s' $(seq 251)).png
run --png "$long"
expect_rc 0 "a new name of 255 bytes"
is_png "$long" || fail "a new name of 255 bytes: no PNG"
run --png "$long" --trace "${long%.png}.trc"
expect_rc 0 "a name of 255 bytes replaced"
run --png "n$long"
expect_rc 2 "a name of 256 bytes"
no_temps . "long names"

# Stage names that are not the folder's own files are found before the run, and nothing is
# written or waits: a link to another output, a folder, a pipe, a hard link of another output.
fresh
mkdir st && echo old >p.png
ln -s ../p.png st/stage-002.png
mkdir st2 && mkdir st2/stage-001.png
mkdir st3 && mkfifo st3/stage-003.png
mkdir st4 && ln p.png st4/stage-001.png
for dir in st st2 st3 st4; do
  timeout 20 "$bin" --headless --keys "$keys" --png p.png --stages "$dir" >out.txt 2>err.txt
  rc=$?
  expect_rc 2 "a stage name in $dir"
  [ "$(cat p.png)" = old ] || fail "a stage name in $dir: the PNG was written"
done
no_temps . "stage names"

# Past the limit of open files: each stage picture is closed once written, nothing is lost.
fresh
yes ENTER | head -n 120 >many.keys
(ulimit -n 32 && "$bin" --headless --keys-file many.keys --stages many --gif g.gif \
  --trace t.jsonl --png p.png >out.txt 2>err.txt)
rc=$?
expect_rc 0 "120 stage pictures under a limit of 32 open files"
[ "$(find many -name 'stage-*.png' | wc -l)" -eq 121 ] && is_png many/stage-121.png &&
  is_png p.png && is_trace t.jsonl && [ -s g.gif ] ||
  fail "under a limit of 32 open files: $(ls many | wc -l) pictures, or an output missing"
no_temps many "under a limit of open files"

# A run killed beyond any handler leaves its temporary files; the next run writing there
# removes them, and only them: not a name of a run still going, not a user's hidden file.
fresh
echo old >p.png
mkfifo blocked
"$bin" --headless --keys "$keys" --png p.png --trace blocked >/dev/null 2>&1 &
pid=$!
for _ in $(seq 200); do [ "$(temps_in .)" -gt 0 ] && break; sleep 0.01; done
kill -9 "$pid"
wait "$pid" 2>/dev/null
killed=$(find . -maxdepth 1 -name '.kaitentai.*' -printf '%f')
[ -n "$killed" ] || fail "killed: no temporary file to find (nothing was open?)"
touch ".kaitentai.$$.abcdefgh.tmp"  # this shell's: a run still going
echo mine >.p.png.abcdefgh
run --png p.png
expect_rc 0 "the run after a killed one"
[ -e "$killed" ] && fail "the killed run's $killed is left"
[ -e ".kaitentai.$$.abcdefgh.tmp" ] && [ "$(cat .p.png.abcdefgh)" = mine ] ||
  fail "the run after a killed one removed a name not left by a killed run"
rm -f ".kaitentai.$$.abcdefgh.tmp" .p.png.abcdefgh
no_temps . "after a killed run"

# Killed beyond any handler while its outputs are being put in place (strace kills it at its
# Nth second name or rename): each output is the old file or the new one whole, then and after
# the next run in that folder, which leaves nothing of the killed one.
if command -v strace >/dev/null; then
  "$bin" --headless --keys "$keys" --gif "$refs/ref.gif" >/dev/null 2>&1
  # all_whole: each output the old file or the new one, byte for byte.
  all_whole() {
    for f in p.png:ref.png t.jsonl:ref.jsonl g.gif:ref.gif; do
      echo old | cmp -s - "${f%:*}" || cmp -s "${f%:*}" "$refs/${f#*:}" || return 1
    done
  }
  for at in link:1 rename:1 link:2 rename:2 link:3 rename:3; do
    fresh
    for f in p.png t.jsonl g.gif; do echo old >"$f"; done
    strace -f -o /dev/null -e trace=link,rename -e "inject=${at%:*}:signal=KILL:when=${at#*:}" \
      "$bin" --headless --keys "$keys" --png p.png --trace t.jsonl --gif g.gif >/dev/null 2>&1
    at=${at/:/ }
    all_whole || fail "killed mid-commit at $at: an output is neither old nor new"
    [ "$(temps_in .)" -gt 0 ] || fail "killed mid-commit at $at: nothing left (not killed?)"
    run --png other.png
    expect_rc 0 "the run after one killed mid-commit at $at"
    all_whole && cmp -s other.png "$refs/ref.png" ||
      fail "the run after one killed mid-commit at $at: an output is neither old nor new"
    no_temps . "the run after one killed mid-commit at $at"
  done
elif [ "${CI:-}" = true ]; then
  fail "no strace: the mid-commit case cannot run"
else
  echo "skipped the mid-commit case: strace is not installed"
fi

# Files that cannot be written are found before the run: nothing written, nothing left.
fresh
if [ "$(id -u)" -ne 0 ]; then
  echo old >ro.png && chmod 444 ro.png
  run --png ro.png
  expect_rc 2 "a read-only file"
  grep -qF "$(reason EACCES)" err.txt && [ "$(cat ro.png)" = old ] || fail "a read-only file"
  mkdir rodir && chmod 555 rodir
  run --png rodir/p.png
  expect_rc 2 "a read-only folder"
  [ -z "$(ls -A rodir)" ] || fail "a read-only folder: written into"
else
  echo "as root, permissions do not apply: the read-only cases run as the unprivileged user"
fi

# In a shared folder (sticky, as /tmp), another user's file cannot be replaced: refused before
# the run, and no second name of it left that could not be removed. One's own file can.
if [ -n "${KT_STICKY:-}" ]; then
  run --png "$KT_STICKY/theirs.png"
  expect_rc 2 "another user's file in a shared folder"
  [ "$(cat "$KT_STICKY/theirs.png")" = theirs ] || fail "another user's file: it changed"
  run --png "$KT_STICKY/mine.png"
  run --png "$KT_STICKY/mine.png"
  expect_rc 0 "one's own file in a shared folder, replaced"
  is_png "$KT_STICKY/mine.png" || fail "one's own file in a shared folder: not replaced"
  no_temps "$KT_STICKY" "a shared folder"
elif [ -n "$as_user" ]; then
  fail "no shared folder was made for the unprivileged run"
fi

# Shared folders (sticky and writable by all, as /tmp or a class's share): a link there is
# followed only when it is the user's own or the folder owner's, for root too, wherever it
# stands on the way to an output or to a folder of outputs; another user's name there is never
# written. A refusal is one line and exit 2, and nothing anywhere changed. Between root and
# nobody, and between two ordinary users made for the purpose.
# Each row: what | the share's owner | who plants | who runs | planted | then the runner's own
# | the run | exit | message. $V is the runner's folder with its precious.conf.
shared_rows() {
  local a=$1 b=$2 file='ln -s "$V/precious.conf"' folder='ln -s "$V"'
  cat <<EOF
a link to a file|root|nobody|root|$file share/lesson.png||--figure 1 --png share/lesson.png|2|OthersLinkInSharedFolder
a link to a file, two ordinary users|root|$b|$a|$file share/lesson.png||--figure 1 --png share/lesson.png|2|OthersLinkInSharedFolder
a link to a folder on the way|root|nobody|root|$folder share/sub||--figure 1 --png share/sub/lesson.png|2|OthersLinkInSharedFolder
one's own link to another's link|root|nobody|root|$file share/theirs.png|ln -s theirs.png share/lesson.png|--figure 1 --png share/lesson.png|2|OthersLinkInSharedFolder
a link as the stage folder|root|nobody|root|$folder share/stages||--figure 1 --stages share/stages|2|OthersLinkInSharedFolder
a link as the stage folder, two ordinary users|root|$b|$a|$folder share/stages||--headless --keys ENTER --stages share/stages|2|OthersLinkInSharedFolder
a link as a figure's stage folder|root|nobody|root|$folder share/figure-01||--figure all --stages share|2|OthersLinkInSharedFolder
a link as the folder of the GIFs|root|nobody|root|$folder share/gifs||--figure all --gif share/gifs|2|OthersLinkInSharedFolder
a link as the cut|root|nobody|root|$file share/cut.png||--figure 1 --section axis --png share/cut.png|2|OthersLinkInSharedFolder
a link as the worksheet|root|nobody|root|$file share/sheet.pdf||--sheet share/sheet.pdf|2|OthersLinkInSharedFolder
another user's file|root|nobody|root|echo theirs >share/lesson.png||--figure 1 --png share/lesson.png|2|OthersFileInSharedFolder
another user's pipe|root|nobody|root|mkfifo share/lesson.png||--figure 1 --png share/lesson.png|2|OthersFileInSharedFolder
a device, as a hard link anyone can make|root|root|root|mknod share/lesson.png c 1 3||--figure 1 --png share/lesson.png|2|DeviceInSharedFolder
one's own link|root|root|root|$file share/lesson.png||--figure 1 --png share/lesson.png|0|
the share owner's link|$b|$b|$a|$file share/lesson.png||--figure 1 --png share/lesson.png|0|
EOF
}
# as USER COMMAND...: run as that user (root: as it is).
as() {
  local u=$1
  shift
  if [ "$u" = root ]; then "$@"; else setpriv --reuid="$u" --regid="$(id -g "$u")" --clear-groups "$@"; fi
}
# Every name under the folders given, with its kind, owner, mode and what it holds.
snapshot() {
  find "$@" -printf '%p %y %U %m %l\n' | sort
  find "$@" -type f -exec md5sum {} + | sort
}
if [ -n "$as_user" ]; then
  :
elif [ "$(id -u)" -ne 0 ] || ! command -v useradd >/dev/null || ! command -v setpriv >/dev/null; then
  if [ "${CI:-}" = true ]; then
    fail "the shared-folder cases need root, useradd and setpriv"
  else
    echo "skipped the shared-folder cases: they need root, useradd and setpriv"
  fi
else
  pupil_a=ktpa$$ pupil_b=ktpb$$
  base=$(mktemp -d -p /tmp kaitentai-share.XXXXXXXX)
  trap 'rm -rf "$work" "$refs" "$base"; userdel "$pupil_a" 2>/dev/null; userdel "$pupil_b" 2>/dev/null' EXIT
  # Another run of these tables beside this one may hold the user database a moment.
  for u in "$pupil_a" "$pupil_b"; do
    for _ in $(seq 20); do useradd -M -N -s /usr/sbin/nologin "$u" 2>/dev/null && break; sleep 0.5; done
    id "$u" >/dev/null 2>&1 || fail "shared folders: useradd $u failed"
  done
  chmod 755 "$base" && cp "$bin" "$base/kaitentai" && mkdir -m 1777 "$base/logs"
  while IFS='|' read -r what owner planter runner plant own args want msg; do
    rm -rf "${base:?}/share" "$base/victim"
    (cd "$base" && mkdir share victim && chown "$owner" share && chmod 1777 share &&
      echo precious >victim/precious.conf && chown -R "$runner" victim)
    (cd "$base" && V=$base/victim as "$planter" bash -c "$plant") || fail "$what: not planted"
    [ -z "$own" ] || (cd "$base" && as "$runner" bash -c "$own") || fail "$what: not made"
    before=$(snapshot "$base/share" "$base/victim")
    program=$([ "$runner" = root ] && echo "$bin" || echo "$base/kaitentai")
    # shellcheck disable=SC2086 # the run is words
    (cd "$base" && as "$runner" timeout 20 "$program" $args >"$base/logs/out" 2>"$base/logs/err")
    rc=$?
    cp "$base/logs/err" err.txt
    expect_rc "$want" "$what ($runner, planted by $planter)"
    if [ "$rc" -ne "$want" ]; then
      continue
    elif [ "$want" -eq 2 ]; then
      says "$msg" err.txt || fail "$what: $(head -n 1 err.txt)"
      [ "$(snapshot "$base/share" "$base/victim")" = "$before" ] || fail "$what: something changed"
    else
      is_png "$base/victim/precious.conf" && [ -L "$base/share/lesson.png" ] ||
        fail "$what: the link not followed, or replaced"
      no_temps "$base/share" "$what"
    fi
  done < <(shared_rows "$pupil_a" "$pupil_b")
  rm -rf "$base"
  for u in "$pupil_a" "$pupil_b"; do
    for _ in $(seq 20); do userdel "$u" 2>/dev/null && break; sleep 0.5; done
  done
  trap 'rm -rf "$work" "$refs"' EXIT
fi

# Two runs writing the same new folders at once (one on the normal palette, one on paper):
# both succeed, whoever makes a folder first, and every file is whole and the set of them all
# one run's, never a mix. Started together; then with the first run's commit slowed (strace
# holds each rename 5 ms) and the second started once the first has put a file in place.
if [ -z "$as_user" ]; then
  fresh
  together=(--figure all --gif g --stages s)
  mkdir alone-a alone-b
  (cd alone-a && "$bin" "${together[@]}") && (cd alone-b && "$bin" "${together[@]}" --paper) ||
    fail "two runs at once: the runs alone failed"
  # whose_set: a, b, or what is wrong with the files in g and s.
  whose_set() {
    local f whose="" n=0
    while IFS= read -r f; do
      n=$((n + 1))
      if cmp -s "$f" "alone-a/$f"; then whose+=a; elif cmp -s "$f" "alone-b/$f"; then whose+=b; else
        echo "$f is neither run's"
        return
      fi
    done < <(find g s -type f)
    [ "$n" -eq "$(find alone-a -type f | wc -l)" ] || { echo "$n files"; return; }
    whose=$(echo "$whose" | tr -s ab)
    [ "${#whose}" -eq 1 ] && echo "$whose" || echo "a mix of both runs' files"
  }
  slowed=()
  if command -v strace >/dev/null; then
    # The sanitizers' leak check cannot run under strace.
    slowed=(env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
      strace -f -o /dev/null -e 'trace=rename,renameat,renameat2'
      -e 'inject=rename,renameat,renameat2:delay_exit=5000')
  elif [ "${CI:-}" = true ]; then
    fail "no strace: two runs at once cannot be made to commit together"
  else
    echo "skipped two runs committing together: strace is not installed (started together only)"
  fi
  for pair in $(seq 15) $([ ${#slowed[@]} -gt 0 ] && seq 16 25); do
    rm -rf g s
    if [ "$pair" -le 15 ]; then
      "$bin" "${together[@]}" 2>err-a.txt &
    else
      "${slowed[@]}" "$bin" "${together[@]}" 2>err-a.txt &
      for _ in $(seq 1000); do [ -e g/figure-01.gif ] && break; sleep 0.005; done
    fi
    pid_a=$!
    "$bin" "${together[@]}" --paper 2>err-b.txt
    rc_b=$?
    wait "$pid_a"
    rc_a=$?
    [ "$rc_a" -eq 0 ] && [ "$rc_b" -eq 0 ] ||
      fail "two runs at once, pair $pair: exit $rc_a and $rc_b: $(cat err-a.txt err-b.txt)"
    set_of=$(whose_set)
    [ "$set_of" = a ] || [ "$set_of" = b ] || fail "two runs at once, pair $pair: $set_of"
    no_temps g "two runs at once, pair $pair"
  done
fi

# The disk fills during the run: both old files stay, nothing is left.
fresh
mkdir small
if [ "$(id -u)" -eq 0 ]; then ns=(unshare -m); else ns=(unshare -rm); fi
if "${ns[@]}" true 2>/dev/null; then
  "${ns[@]}" bash -c '
    mount -t tmpfs -o size=16k tmpfs small || exit 77
    echo oldpng >small/p.png; echo oldtrace >small/t.jsonl
    "$0" --headless --keys ENTER --png small/p.png --trace small/t.jsonl 2>err.txt
    echo "rc=$?" >result
    cat small/p.png small/t.jsonl >>result; ls -A small >>result' "$bin"
  if [ "$?" -eq 77 ]; then
    echo "skipped the disk-full case: no tmpfs could be mounted here"
  else
    [ "$(cat result)" = "$(printf 'rc=1\noldpng\noldtrace\np.png\nt.jsonl')" ] ||
      fail "disk full: $(tr '\n' ' ' <result) $(cat err.txt)"
    grep -qxF "kaitentai: --trace: $(message CannotWrite small/t.jsonl "$(reason ENOSPC)")" err.txt ||
      fail "disk full: message '$(cat err.txt)'"
  fi
else
  echo "skipped the disk-full case: no private mount namespace here (unshare -m refused)"
fi

# Full disks and limits, for each kind of output: a failure of the run, not of the command
# line (exit 1, in blocks or in inodes alike), its one line giving the system's reason in the
# user's language, the old file as it was and nothing left. Each row: what runs out, the
# option, the file in the small disk, the rest of the command line.
if "${ns[@]}" true 2>/dev/null; then
  while read -r what option file args; do
    fresh
    mkdir small
    # One inode for the disk's root, one for the old file: none left for a new name.
    size=$([ "$what" = blocks ] && echo "size=16k" || echo "size=4m,nr_inodes=2")
    # shellcheck disable=SC2086 # the row's words
    "${ns[@]}" bash -c 'mount -t tmpfs -o "$1" tmpfs small || exit 77
      echo old >"small/$2"; shift 2
      "$@" >out.txt 2>err.txt; echo "$?" >rc
      cat small/* >kept; ls -A small >names' "$bin" "$size" "$file" "$bin" $args "$option" "small/$file"
    [ "$?" -eq 77 ] && { echo "skipped the full-disk rows: no tmpfs could be mounted here"; break; }
    rc=$(cat rc)
    expect_rc 1 "$what full, $option"
    [ "$(cat err.txt)" = "kaitentai: $option: $(message CannotWrite "small/$file" "$(reason ENOSPC)")" ] ||
      fail "$what full, $option: message '$(cat err.txt)'"
    [ "$(cat kept)" = old ] && [ "$(cat names)" = "$file" ] ||
      fail "$what full, $option: the old file changed or a name was left: $(tr '\n' ' ' <names)"
  done <<'ROWS'
blocks --sheet x.pdf
inodes --sheet x.pdf --figure 1,2
inodes --png p.png --headless --keys ENTER
inodes --trace t.jsonl --headless --keys ENTER
inodes --gif g.gif --figure 3
ROWS
else
  echo "skipped the full-disk rows: no private mount namespace here (unshare -m refused)"
fi
# Past the file-size limit, where SIGXFSZ is ignored (a limit's signal otherwise ends the run
# as any signal does): the same, with its own reason.
for option in --sheet --png; do
  fresh
  echo old >out.file
  figure=$([ "$option" = --png ] && echo 5 || echo all)
  (ulimit -f 4 && trap '' XFSZ && exec "$bin" --figure "$figure" "$option" out.file) \
    >out.txt 2>err.txt
  rc=$?
  expect_rc 1 "past the file-size limit, $option"
  [ "$(cat err.txt)" = "kaitentai: $option: $(message CannotWrite out.file "$(reason EFBIG)")" ] ||
    fail "past the file-size limit, $option: message '$(cat err.txt)'"
  [ "$(cat out.file)" = old ] || fail "past the file-size limit, $option: the old file changed"
  no_temps . "past the file-size limit, $option"
done

# Under a memory limit, wherever memory runs out (loading the libraries, the run's pictures,
# the worksheet's PDF library, which crashes in its own calls when an allocation fails): exit 0
# with every output new, or exit 1 with one line, every old file as it was and nothing left;
# never a signal. The limits sweep from where the program barely starts to where all of it fits.
if [ -n "${KT_SANITIZED:-}" ]; then
  echo "sanitizer build: the memory-limit rows run in the normal build only" \
    "(AddressSanitizer maps far more address space than any limit here allows)"
else
  yes ENTER | head -n 300 >many.keys
  # memory_rows KIND LIMITS...: KIND "run" is a headless run with every output, "lesson" every
  # figure with every output and the worksheet.
  memory_rows() {
    local kind=$1 mb ended=0 failed=0
    shift
    local -a cmd
    for mb in "$@"; do
      fresh
      mkdir g && echo old >g/figure-01.gif
      for f in p.png t.jsonl g.gif x.pdf; do echo old >"$f"; done
      if [ "$kind" = run ]; then
        cmd=(--headless --keys-file "$refs/many.keys" --png p.png --trace t.jsonl --gif g.gif
          --stages st)
      else
        cmd=(--figure all --gif g --png pp --stages st --sheet x.pdf)
      fi
      (ulimit -v $((mb * 1024)) && exec "$bin" "${cmd[@]}") >out.txt 2>err.txt
      rc=$?
      local row="$kind under $mb MB"
      if [ "$rc" -eq 127 ] && grep -q "error while loading shared libraries" err.txt; then
        continue  # the system's loader, before the program: not this table's
      fi
      if [ "$rc" -eq 0 ]; then
        ended=$((ended + 1))
        if [ "$kind" = run ]; then
          is_png p.png && is_trace t.jsonl && [ "$(head -c 3 g.gif)" = GIF ] &&
            is_png st/stage-001.png || fail "$row: exit 0 without every output"
        else
          [ "$(head -c 4 x.pdf)" = %PDF ] && [ "$(head -c 3 g/figure-10.gif)" = GIF ] &&
            is_png pp/figure-10.png && [ -d st/figure-10 ] || fail "$row: exit 0 without every output"
        fi
      else
        failed=$((failed + 1))
        expect_rc 1 "$row"
        [ "$(cat p.png t.jsonl g.gif x.pdf g/figure-01.gif)" = "$(printf 'old\n%.0s' 1 2 3 4 5)" ] ||
          fail "$row: an old file changed"
        [ ! -e st ] && [ ! -e pp ] && [ "$(ls -A g)" = figure-01.gif ] ||
          fail "$row: a folder made or a file left: $(ls -A . g | tr '\n' ' ')"
      fi
      no_temps . "$row"
    done
    [ "$failed" -gt 0 ] || fail "$kind: no limit of $* MB was too small (no case of running out)"
    [ "$ended" -gt 0 ] || fail "$kind: no limit of $* MB was large enough"
  }
  cp many.keys "$refs/many.keys"
  memory_rows run 8 9 10 11 12 13 14 16 20 400
  memory_rows lesson 20 30 40 50 60 70 80 90 100 120 400
fi

# A signal once the outputs are being put in place (strace sends it at the commit's Nth fsync,
# link or rename): it waits until they are, and the run ends with 0 and every output new,
# never new files and the status of a signal. The same in a lesson, its worksheet drawn by a
# process of its own.
if command -v strace >/dev/null; then
  "$bin" --headless --keys "$keys" --gif "$refs/ref.gif" >/dev/null 2>&1
  while read -r sig at kind; do
    fresh
    if [ "$kind" = run ]; then
      set -- --headless --keys "$keys" --png p.png --trace t.jsonl --gif g.gif
      outputs="p.png t.jsonl g.gif"
    else
      set -- --figure 1 --png p.png --gif g.gif --sheet x.pdf
      outputs="p.png g.gif x.pdf"
    fi
    for f in $outputs; do echo old >"$f"; done
    # The sanitizers' leak check stops the program's threads the way a tracer does, and cannot
    # under strace: it is left to the other rows.
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
      strace -f -o /dev/null -e trace=fsync,link,rename \
      -e "inject=${at%:*}:signal=$sig:when=${at#*:}" "$bin" "$@" >out.txt 2>err.txt
    rc=$?
    row="SIG$sig at the commit's ${at/:/ } ($kind)"
    expect_rc 0 "$row"
    for f in $outputs; do
      [ "$(cat "$f")" != old ] || fail "$row: $f not written"
    done
    [ "$kind" != run ] || { cmp -s p.png "$refs/ref.png" && cmp -s t.jsonl "$refs/ref.jsonl" &&
      cmp -s g.gif "$refs/ref.gif"; } || fail "$row: an output is not the run's"
    no_temps . "$row"
  done <<'ROWS'
TERM fsync:1 run
INT link:1 run
HUP link:3 run
TERM rename:1 run
QUIT rename:3 run
INT rename:2 lesson
TERM link:1 lesson
ROWS
elif [ "${CI:-}" = true ]; then
  fail "no strace: the signal-at-commit rows cannot run"
else
  echo "skipped the signal-at-commit rows: strace is not installed"
fi

# A signal ends the run: status 128 + signal, old files untouched, no temporary file, and a
# stage folder the run made gone again. The program is held where its outputs are open
# (opening a pipe nobody reads), and after 400 stage pictures, each a temporary file until the
# end. Every signal whose default ends a process is covered, not only the usual three.
set -m  # background jobs get SIGINT like a foreground program
fresh
echo old >p.png && echo old >t.jsonl
mkfifo blocked
yes ENTER | head -n 200000 >long.keys
# Under the sanitizers a run takes several times as long to write its 400 stages: there the
# long case runs for SIGTERM alone, given longer, and the normal build runs it for every signal.
stage_wait=15
if [ -n "${KT_SANITIZED:-}" ]; then
  stage_wait=60
  echo "sanitizer build: the 400-stage signal case runs for SIGTERM only (every signal in the normal build)"
fi
for sig in HUP INT QUIT TERM PIPE ALRM USR1 USR2 XFSZ VTALRM PROF XCPU; do
  num=$(kill -l "$sig")
  "$bin" --headless --keys "$keys" --png p.png --trace blocked 2>err.txt &
  pid=$!
  for _ in $(seq 200); do [ "$(temps_in .)" -gt 0 ] && break; sleep 0.01; done
  [ "$(temps_in .)" -gt 0 ] || fail "SIG$sig: no temporary file while open"
  kill -s "$sig" "$pid"
  wait "$pid"
  rc=$?
  [ "$rc" -eq $((128 + num)) ] || fail "SIG$sig while open: exit $rc, not $((128 + num))"
  [ "$(cat p.png)" = old ] || fail "SIG$sig while open: the old PNG changed"
  no_temps . "SIG$sig while open"
  [ -n "${KT_SANITIZED:-}" ] && [ "$sig" != TERM ] && continue

  "$bin" --headless --keys-file long.keys --png p.png --trace t.jsonl --gif g.gif \
    --stages new-stages 2>err.txt &
  pid=$!
  for _ in $(seq $((stage_wait * 100))); do [ "$(temps_in new-stages)" -ge 400 ] && break; sleep 0.01; done
  made=$(temps_in new-stages)
  [ "$made" -ge 400 ] || fail "SIG$sig during the run: $made stage pictures after $stage_wait s"
  kill -s "$sig" "$pid"
  for _ in $(seq 500); do [ -e "/proc/$pid" ] || break; sleep 0.01; done
  kill -9 "$pid" 2>/dev/null && fail "SIG$sig during the run: still running 5 s later"
  wait "$pid"
  rc=$?
  [ "$rc" -eq $((128 + num)) ] || fail "SIG$sig during the run: exit $rc, not $((128 + num))"
  [ "$(cat p.png)" = old ] && [ "$(cat t.jsonl)" = old ] && [ ! -e g.gif ] ||
    fail "SIG$sig during the run: an old file changed or a new one appeared"
  [ -e new-stages ] && fail "SIG$sig during the run: the stage folder it made is left" \
    "($(ls -A new-stages | wc -l) names in it)"
  rm -rf new-stages
  no_temps . "SIG$sig during the run"
done
# A whole lesson, one file per figure in folders: the folders this run made go, the user's
# own stay with what they held. The last figure's trace, a pipe nobody reads, holds the run
# in that figure, every other figure's pictures written.
gifs_written() { find new-gifs -name '.kaitentai.*' -size +0 2>/dev/null | wc -l; }
for sig in HUP INT QUIT TERM PIPE ALRM USR1 USR2 XFSZ VTALRM PROF XCPU; do
  num=$(kill -l "$sig")
  mkdir mine theirs
  echo old >mine/figure-01.png
  mkfifo theirs/figure-10.jsonl
  exec 7<>theirs/figure-10.jsonl
  "$bin" --figure all --png mine --gif new-gifs --stages new-stages --trace theirs 2>err.txt &
  pid=$!
  for _ in $(seq $((stage_wait * 100))); do [ "$(gifs_written)" -eq 9 ] && break; sleep 0.01; done
  [ "$(gifs_written)" -eq 9 ] && [ "$(temps_in new-gifs)" -eq 10 ] && [ -d new-stages ] ||
    fail "SIG$sig in a lesson: $(gifs_written) GIFs written, $(temps_in new-gifs) open," \
      "$(ls -d new-stages 2>&1)"
  kill -s "$sig" "$pid"
  for _ in $(seq 500); do [ -e "/proc/$pid" ] || break; sleep 0.01; done
  kill -9 "$pid" 2>/dev/null && fail "SIG$sig in a lesson: still running 5 s later"
  wait "$pid"
  rc=$?
  exec 7<&-
  [ "$rc" -eq $((128 + num)) ] || fail "SIG$sig in a lesson: exit $rc, not $((128 + num))"
  left=$(find new-gifs new-stages mine theirs 2>/dev/null | sort | tr '\n' ' ')
  [ "$left" = "mine mine/figure-01.png theirs theirs/figure-10.jsonl " ] &&
    [ "$(cat mine/figure-01.png)" = old ] || fail "SIG$sig in a lesson: left $left"
  rm -rf mine theirs
done
# A trace into a pipe that closes early: SIGPIPE, and nothing left.
"$bin" --headless --keys-file long.keys --trace /dev/stdout --png p.png 2>err.txt | head -c 100 >/dev/null
rc=${PIPESTATUS[0]}
[ "$rc" -eq 141 ] || fail "a trace into a pipe closed early: exit $rc, not 141"
[ "$(cat p.png)" = old ] || fail "a trace into a pipe closed early: the old PNG changed"
no_temps . "a trace into a pipe closed early"
rm -f long.keys
# A signal ignored at start (nohup) stays ignored.
nohup "$bin" --headless --keys "$keys" --trace blocked >/dev/null 2>&1 &
pid=$!
sleep 0.2
kill -s HUP "$pid"
sleep 0.2
[ -e "/proc/$pid" ] || fail "SIGHUP under nohup ended the program"
timeout 20 cat blocked >/dev/null
wait "$pid" || fail "under nohup: exit $?"
set +m

if [ "$failures" -eq 0 ]; then echo "outputs safe ($who)"; else status=1; fi
if [ "$(id -u)" -eq 0 ] && [ -z "$as_user" ]; then
  if command -v setpriv >/dev/null && id nobody >/dev/null 2>&1; then
    # The clone may sit where only root can enter (a mktemp -d folder, /root): the user runs
    # copies of the program and of this table from a folder made for it.
    shared=$(mktemp -d -p /tmp kaitentai-user.XXXXXXXX)
    chmod 755 "$shared"
    cp "$bin" "$shared/kaitentai"
    # The modules it loads from its own folder (none in the sanitizer build).
    find "$(dirname "$bin")" -maxdepth 1 -name 'kaitentai-*.so' -exec cp {} "$shared/" \;
    cp "$src/tests/cli_outputs.sh" "$shared/cli_outputs.sh"
    for f in tests/messages.bash tools/say.sh tools/messages/{en,ja}.sh sys/messages_{en,ja}.cpp; do
      mkdir -p "$shared/${f%/*}" && cp "$src/$f" "$shared/$f"
    done
    mkdir -m 1777 "$shared/tmp" "$shared/sticky"
    echo theirs >"$shared/sticky/theirs.png" && chmod 666 "$shared/sticky/theirs.png"
    setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
      env TMPDIR="$shared/tmp" KT_STICKY="$shared/sticky" bash "$shared/cli_outputs.sh" "$shared/kaitentai" "$shared" user ||
      status=1
    rm -rf "$shared"
  else
    echo "FAIL: the unprivileged run cannot be made: no setpriv or no user nobody"
    status=1
  fi
fi
exit "${status:-0}"
