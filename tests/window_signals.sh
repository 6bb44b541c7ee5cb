#!/usr/bin/env bash
# SIGINT, SIGTERM and SIGHUP ask the window to end, as closing it does: every output it
# recorded is written and the status is 0, so that the status and the files agree. A second
# signal ends it at once by that signal, every old output untouched. A display that goes away
# ends it with one line of the program's, the old trace untouched and no temporary file left.
set -u
bin=$1
. "$2/tests/window/xsession.bash"
start_x
set -m  # the program gets SIGINT like a foreground program, not ignored as a background job

fail=0
no_temps() {
  local left
  left=$(find "$work" -mindepth 1 -maxdepth 1 -name '.*' -printf '%f\n')
  [ -z "$left" ] || { echo "$1: temporary files left: $left"; fail=1; }
}
# Ends the program within 5 s, or kills it; sets status.
wait_end() {
  for _ in $(seq 100); do alive "$wpid" || break; sleep 0.05; done
  alive "$wpid" && { echo "still running 5 s later"; kill -9 "$wpid"; }
  wait "$wpid"
  status=$?
  wpid=
}

for sig in INT TERM HUP; do
  echo old >"$work/w.jsonl" && echo old >"$work/w.gif"
  rm -rf "$work/st"
  start_window --scale 1 --trace "$work/w.jsonl" --gif "$work/w.gif" --stages "$work/st"
  type_keys "ENTER ENTER ENTER ENTER"  # into the sweep of figure 1
  kill -s "$sig" "$wpid"
  wait_end
  if [ "$status" != 0 ]; then
    echo "SIG$sig: exit $status, not 0: $(cat "$work/window.out")"
    fail=1
  fi
  # Every output written: the trace whole lines up to the end, as far as the sweep had gone.
  head -n 1 "$work/w.jsonl" | grep -q '^{"op":"key","n":3' &&
    grep -q '"op":"ticks"' "$work/w.jsonl" && [ "$(tail -c 2 "$work/w.jsonl")" = "}" ] ||
    { echo "SIG$sig: the trace was not written whole"; fail=1; }
  [ "$(head -c 6 "$work/w.gif")" = GIF89a ] && [ -s "$work/st/stage-001.png" ] ||
    { echo "SIG$sig: the GIF or the stage pictures were not written"; fail=1; }
  no_temps "SIG$sig"
  [ "$fail" = 0 ] && echo "SIG$sig: ended with $status, every output written"
done

# A second signal: the window was asked once and is told again, before it could end.
# SIGSTOP holds it so that both come before it runs on.
echo old >"$work/w.jsonl"
start_window --scale 1 --trace "$work/w.jsonl"
type_keys "ENTER ENTER ENTER ENTER"
kill -s STOP "$wpid"
kill -s TERM "$wpid"
kill -s INT "$wpid"
kill -s CONT "$wpid"
wait_end
if [ "$status" -lt 128 ] || [ "$(cat "$work/w.jsonl")" != old ]; then
  echo "a second signal: exit $status, or the old trace changed"
  fail=1
fi
no_temps "a second signal"
[ "$fail" = 0 ] && echo "a second signal: ended with $status, the old trace kept"

echo old >"$work/w.jsonl"
start_window --scale 1 --trace "$work/w.jsonl"
type_keys "ENTER ENTER ENTER ENTER"
kill "$xpid"
wait "$xpid" 2>/dev/null
xpid=
wait_end
out=$(cat "$work/window.out")
if [ "$status" != 1 ] || [ "$out" != "kaitentai: lost the connection to the display" ]; then
  echo "lost display: exit $status, said: $out"
  fail=1
fi
[ "$(cat "$work/w.jsonl")" = old ] || { echo "lost display: the old trace changed"; fail=1; }
no_temps "lost display"
[ "$fail" = 0 ] && echo "lost display: one line, exit 1, old trace kept"
exit $fail
