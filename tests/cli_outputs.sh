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
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
who=$([ "$(id -u)" -eq 0 ] && echo root || echo "user $(id -un)")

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
  grep -q "No space left on device" err.txt || fail "/dev/full: $(cat err.txt)"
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
  grep -q "is the same file as --png" err.txt || fail "'$1' and '$2': $(head -n 1 err.txt)"
  [ "$(cat a)" = old ] && [ ! -e new ] || fail "'$1' and '$2': a file was written"
done
no_temps . "the same file"

# Files that cannot be written are found before the run: nothing written, nothing left.
fresh
if [ "$(id -u)" -ne 0 ]; then
  echo old >ro.png && chmod 444 ro.png
  run --png ro.png
  expect_rc 2 "a read-only file"
  grep -q "Permission denied" err.txt && [ "$(cat ro.png)" = old ] || fail "a read-only file"
  mkdir rodir && chmod 555 rodir
  run --png rodir/p.png
  expect_rc 2 "a read-only folder"
  [ -z "$(ls -A rodir)" ] || fail "a read-only folder: written into"
else
  echo "as root, permissions do not apply: the read-only cases run as the unprivileged user"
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
    grep -q "^kaitentai: --trace: cannot write small/t.jsonl: No space left on device$" err.txt ||
      fail "disk full: message '$(cat err.txt)'"
  fi
else
  echo "skipped the disk-full case: no private mount namespace here (unshare -m refused)"
fi

# A signal ends the run: status 128 + signal, old files untouched, no temporary file. The
# program is held where its outputs are open (opening a pipe nobody reads) and during a run.
set -m  # background jobs get SIGINT like a foreground program
fresh
echo old >p.png && echo old >t.jsonl
mkfifo blocked
for sig in INT TERM HUP; do
  num=$(kill -l "$sig")
  "$bin" --headless --keys "$keys" --png p.png --trace blocked 2>err.txt &
  pid=$!
  for _ in $(seq 200); do compgen -G '.p.png.*' >/dev/null && break; sleep 0.01; done
  compgen -G '.p.png.*' >/dev/null || fail "SIG$sig: no temporary file while open"
  kill -s "$sig" "$pid"
  wait "$pid"
  rc=$?
  [ "$rc" -eq $((128 + num)) ] || fail "SIG$sig while open: exit $rc, not $((128 + num))"
  [ "$(cat p.png)" = old ] || fail "SIG$sig while open: the old PNG changed"
  no_temps . "SIG$sig while open"

  # Many cycles of the figure-1 simulation: longer than the signal takes to come.
  yes ENTER | head -n 200000 >long.keys
  "$bin" --headless --keys-file long.keys --png p.png --trace t.jsonl 2>err.txt &
  pid=$!
  sleep 0.3
  kill -s "$sig" "$pid"
  for _ in $(seq 500); do [ -e "/proc/$pid" ] || break; sleep 0.01; done
  kill -9 "$pid" 2>/dev/null && fail "SIG$sig during the run: still running 5 s later"
  wait "$pid"
  rc=$?
  [ "$rc" -eq $((128 + num)) ] || fail "SIG$sig during the run: exit $rc, not $((128 + num))"
  [ "$(cat p.png)" = old ] && [ "$(cat t.jsonl)" = old ] ||
    fail "SIG$sig during the run: an old file changed"
  no_temps . "SIG$sig during the run"
  rm -f long.keys
done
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
    cp "$src/tests/cli_outputs.sh" "$shared/cli_outputs.sh"
    mkdir -m 1777 "$shared/tmp"
    setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
      env TMPDIR="$shared/tmp" bash "$shared/cli_outputs.sh" "$shared/kaitentai" "$shared" user ||
      status=1
    rm -rf "$shared"
  else
    echo "FAIL: the unprivileged run cannot be made: no setpriv or no user nobody"
    status=1
  fi
fi
exit "${status:-0}"
