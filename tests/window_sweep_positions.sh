#!/usr/bin/env bash
# --figure N --at K --text writes what the window shows after K positions of the sweep: the
# window is held there by F6 (each sweep step takes one waiting key, so K - 1 keys that do
# nothing and then F6 stop it after position K) and its screenshot is compared with the
# picture, for the first, middle and last positions of a few figures. The pause adds only its
# wait mark, which the picture of a running sweep has not.
set -u
bin=$1
. "$2/tests/window/xsession.bash"
start_x

routes="$(dirname "$bin")/simulation_routes.txt"
[ -r "$routes" ] || { echo "no $routes (made by the build)"; exit 1; }
# The wait mark's cell, the one place a paused window may differ.
mark="rectangle 620,380 635,395"
waited="$work/waited.png"

fail=0
# until_paused: waits until the window stands still at a wait, its mark shown (by then the
# wait has emptied the key queue, so keys typed next are read in order).
until_paused() {
  local lit
  for _ in 1 2 3 4 5 6; do
    screenshot "$waited" >/dev/null || continue
    lit=$(convert "$waited" -crop 16x16+620+380 -format '%[fx:maxima]' info:)
    [ "$lit" != 0 ] && return 0
  done
  echo "the window did not come to a wait"
  return 1
}

# Positions at the widest interval: 100 for figure 1, and as many as the sphere's and the
# off-axis circle's step angles give.
while read -r figure last; do
  arrows=$(awk -v n="$figure" '$1 == n { for (i = 3; i <= NF; i++) printf "%s ", $i }' "$routes")
  start_window --scale 1
  # Figure, fastest speed, widest interval: the generating figure waits for Enter.
  type_keys "$arrows ENTER ENTER ENTER"
  until_paused || { fail=1; continue; }
  shown=0
  for at in 1 $((last / 2)) "$last"; do
    "$bin" --figure "$figure" --at "$at" --text --png "$work/at.png" ||
      { echo "figure $figure: --at $at refused"; fail=1; break; }
    # Stopped, the program reads every key typed meanwhile at once when it goes on.
    kill -STOP "$wpid"
    idle=()
    for _ in $(seq $((at - shown - 1))); do idle+=(a); done
    xdotool key --delay 0 Return "${idle[@]}" F6
    sleep 0.3
    kill -CONT "$wpid"
    until_paused || { fail=1; break; }
    convert "$work/at.png" -fill black -draw "$mark" "$work/at-masked.png"
    convert "$waited" -fill black -draw "$mark" "$work/waited-masked.png"
    diff=$(compare -metric AE "$work/at-masked.png" "$work/waited-masked.png" null: 2>&1)
    echo "figure $figure after $at of $last positions: $diff pixels differ"
    if [ "$diff" != 0 ]; then
      fail=1
      # KEEP_SHOTS=DIR keeps the pictures to look at.
      [ -n "${KEEP_SHOTS:-}" ] && cp "$waited" "$KEEP_SHOTS/window-$figure-$at.png" &&
        cp "$work/at.png" "$KEEP_SHOTS/at-$figure-$at.png"
    fi
    shown=$at
  done
  kill "$wpid"
  wait "$wpid" 2>/dev/null
  wpid=
done <<'FIGURES'
1 100
5 54
9 190
FIGURES
exit $fail
