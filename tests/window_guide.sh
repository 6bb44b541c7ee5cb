#!/usr/bin/env bash
# The window for a keyboard without a function row: Space pauses a sweep as F6 does (the
# window's trace equals, operation for operation, a headless run with F6 at the same pass),
# Escape ends the program on the grid as F10 does, and the title bar says what to do next,
# naming the stage that Enter draws next for the figure on the screen.
# shellcheck disable=SC2154  # work, wid and wpid come from xsession.bash
set -u
bin=$1
. "$2/tests/window/xsession.bash"
start_x

# title_is NAME WANT: the window's title bar reads WANT.
title_is() {
  local got
  got=$(xdotool getwindowname "$wid")
  report "$1" "$([ "$got" = "$2" ] || echo "it reads \"$got\"")"
}
# A trace without its times, and with each run of empty reads (one wait, however often it
# looked) as one line.
plain() {
  sed 's/,"ms":[0-9.]*}$/}/' "$1" | uniq
}

start_window --scale 1 --trace "$work/space.jsonl"
title_is "the title bar on the grid" "回転体シミュレーション ― ↑↓←→で図形を選んで Enter　F10（Esc）で終了"
type_keys "ENTER 1 ENTER 1 ENTER"
title_is "the title bar at the generating figure" "回転体シミュレーション ― Enter で次へ：図形が回りはじめます"
type_keys "ENTER SLEEP:1"
title_is "the title bar during the sweep" "回転体シミュレーション ― 回っています ― F6（スペース）で一時停止"
type_keys "X:space SLEEP:0.5"
title_is "the title bar in the pause Space made" "回転体シミュレーション ― 一時停止中 ― Enter で続ける"
# Space at the pause's prompt does nothing; Enter goes on, and the sweep runs to its end.
type_keys "X:space ENTER SLEEP:5"
title_is "the title bar when the sweep is done" "回転体シミュレーション ― Enter で次へ：回転体の外形をかきます"
close_window

# The sphere has no outline: after its sweep Enter draws the thick figure, and the title says so.
start_window --scale 1
type_keys "RIGHT RIGHT RIGHT RIGHT ENTER 1 ENTER 1 ENTER ENTER SLEEP:5"
title_is "the title bar when the sphere's sweep is done" "回転体シミュレーション ― Enter で次へ：もとの図形を太い線でかきます"
close_window

# The passes from the Enter that started the sweep to the read that took the pause: F6 typed
# one pass before in a headless run must give the same operations.
passes=$(sed 's/,"ms":[0-9.]*}$/}/' "$work/space.jsonl" | awk '
  /"op":"ticks"/ { split($0, a, /"n":|}/); total += a[2] }
  /"op":"inkey","got":"\\r"/ { start = total }
  /"op":"inkey","got":"ﾁ"/ { print total - start; exit }')
if [ -z "$passes" ]; then
  report "Space during the sweep" "no pause in the window's trace"
else
  "$bin" --headless --keys "ENTER 1 ENTER 1 ENTER ENTER F6@$((passes - 1)) ENTER" \
    --trace "$work/f6.jsonl" || exit 1
  plain "$work/space.jsonl" >"$work/space.plain"
  plain "$work/f6.jsonl" >"$work/f6.plain"
  problem=
  if ! cmp -s "$work/f6.plain" "$work/space.plain"; then
    problem="the window's operations differ from F6's: $(diff "$work/f6.plain" "$work/space.plain" | head -6)"
  fi
  report "Space during the sweep, as F6 after $passes passes" "$problem"
fi

# Escape on the grid ends the program as F10 does.
"$bin" --headless --keys "RIGHT F10" --trace "$work/f10.jsonl" || exit 1
start_window --scale 1 --trace "$work/esc.jsonl"
type_keys "RIGHT X:Escape"
for _ in $(seq 40); do
  alive "$wpid" || break
  sleep 0.1
done
problem=
if alive "$wpid"; then
  problem="the program still runs"
  close_window
else
  wait "$wpid"
  status=$?
  wpid=
  plain "$work/esc.jsonl" >"$work/esc.plain"
  plain "$work/f10.jsonl" >"$work/f10.plain"
  if [ "$status" != 0 ]; then
    problem="it ended with status $status"
  elif ! cmp -s "$work/f10.plain" "$work/esc.plain"; then
    problem="its operations differ from F10's: $(diff "$work/f10.plain" "$work/esc.plain" | head -6)"
  fi
fi
report "Escape on the grid" "$problem"
exit $fail
