#!/usr/bin/env bash
# Full screen on a projector or a laptop: the picture fills the screen, aspect kept, sharp,
# the guidance line in the room below it where there is room and never over it; and a --scale
# too large for the screen gives the largest window that fits, and says so.
set -u
bin=$1
. "$2/tests/window/xsession.bash"

# line_in_room SHOT CELLS NAME W H FOOT: in the room of a WxH screen below the picture (rows
# FOOT on), a line CELLS text cells wide, at the whole scale that takes at most half of the
# room and lets 60 cells fit the screen's width, centred; with no room, nothing.
line_in_room() {
  local shot=$1 cells=$2 name=$3 sw=$4 sh=$5 foot=$6
  local room=$(( sh - foot )) scale ink iw ih ix iy w h x y problem=
  [ "$room" -gt 0 ] || return 0
  scale=$(( room / 32 < sw / 480 ? room / 32 : sw / 480 ))
  convert "$shot" -crop "${sw}x$room+0+$foot" +repage "$work/room.png"
  ink=$(convert "$work/room.png" -fuzz 20% -trim -format '%w %h %X %Y' info:)
  read -r iw ih ix iy <<<"$ink"
  w=$(( cells * 8 * scale )) h=$(( 16 * scale ))
  x=$(( (sw - w) / 2 )) y=$(( (room - h) / 2 ))
  if [ "$scale" -lt 1 ]; then
    [ "$ink" = "1 1 0 0" ] || problem="a line of ${iw}x$ih at $ix,$iy where none fits"
  elif [ "$ink" = "1 1 0 0" ]; then
    problem="no line in the $room rows below the picture"
  # Glyphs keep a little of their cells blank at their edges: at most a cell's half each side.
  elif (( ix < x || ix + iw > x + w || iw < w - 16 * scale || iy < y || iy + ih > y + h ||
          ih <= h / 2 )); then
    problem="the line's ink is ${iw}x$ih at $ix,$iy of the room, expected within ${w}x$h at $x,$y"
  fi
  report "$name below the picture at ${sw}x$sh (scale $scale)" "$problem"
}

# screen, then the picture's size and the whole scale it is drawn at before the last step
for screen in "1024 768 1024 640 2" "1366 768 1229 768 2"; do
  set -- $screen
  start_x "$1x$2"
  start_wm
  [ -f "$work/head.png" ] || "$bin" --headless --keys "RIGHT DOWN" --png "$work/head.png" || exit 1
  start_window --fullscreen
  type_keys "RIGHT DOWN"
  sleep 0.5
  screenshot "$work/full.png" || exit 1
  size=$(identify -format '%wx%h' "$work/full.png")
  # The picture's extent on the screen, measured against the same of the expected picture.
  expect_picture "$work/head.png" "$5" "$3" "$4" "$1" "$2" "$work/want.png"
  # The picture and the bars beside and above it, without the room below it, which holds the
  # guidance line where there is room (checked below).
  foot=$(( ($2 - $4) / 2 + $4 ))
  convert "$work/full.png" -crop "$1x$foot+0+0" +repage "$work/upper.png"
  convert "$work/want.png" -crop "$1x$foot+0+0" +repage "$work/upper-want.png"
  got=$(convert "$work/upper.png" -trim -format '%w %h %X %Y' info:)
  want=$(convert "$work/upper-want.png" -trim -format '%w %h %X %Y' info:)
  diff=$(picture_diff "$work/upper-want.png" "$work/upper.png")
  problem=
  if [ "$size" != "$1x$2" ]; then
    problem="the window is $size, not the whole screen"
  elif ! awk -v g="$got" -v w="$want" 'BEGIN { split(g, a, " "); split(w, b, " ");
      for (i = 1; i <= 4; i++) if (a[i] - b[i] > 1 || b[i] - a[i] > 1) exit 1 }'; then
    # One pixel either way: centring an odd margin may round to either side.
    problem="the picture covers $got (w h x y), expected $want"
  # A few stray pixels of smoothing at most: a guidance line drawn over the picture, even at
  # scale 1, would be hundreds more.
  elif [ "${diff%% *}" -gt $(( $1 * $2 / 2000 )) ] 2>/dev/null; then
    problem="$diff pixels differ from the picture drawn at ${5}x and smoothed to $3x$4"
  fi
  report "full screen at $1x$2 (picture $3x$4)" "$problem" "as expected, ${diff%% *} pixels off"

  # The line of the grid, 「↑↓←→で図形を選んで Enter　F10（Esc）で終了」: 23 full-width
  # characters and 12 half-width ones but for the ideographic space, 46 text cells.
  line_in_room "$work/full.png" 46 "the grid's guidance line" "$1" "$2" "$foot"
  [ -f "$work/room.png" ] && mv "$work/room.png" "$work/grid-room.png"
  # Enter: the speed question's, 「↑↓で速さを選んで Enter（数字でも選べます）」, 44 cells, in
  # place of the grid's.
  if [ "$foot" -lt "$2" ]; then
    type_keys "ENTER"
    screenshot "$work/speed.png" || exit 1
    line_in_room "$work/speed.png" 44 "the speed question's guidance line" "$1" "$2" "$foot"
    problem=
    [ "$(picture_diff "$work/grid-room.png" "$work/room.png")" = 0 ] && problem="it is the grid's still"
    report "the line redrawn for the speed question" "$problem"
  fi
  [ -n "${KT_KEEP_SHOTS:-}" ] && cp "$work/full.png" "$KT_KEEP_SHOTS/full-$1x$2.png"

  # Out of full screen (Alt+Enter) the window is the one it would have opened as.
  xdotool key alt+Return
  sleep 0.7
  check_fills_work_area "$wid" "$1" "$2"
  report "Alt+Enter out of full screen at $1x$2" "$fill_problem"
  close_window

  if [ "$1" = 1366 ]; then
    # 800 rows do not fit 768: the window opens at scale 1, and the program says why.
    start_window --scale 2
    size=$(xdotool getwindowgeometry "$wid" | awk '/Geometry/ {print $2}')
    problem=
    [ "$size" = "640x400" ] || problem="the window is $size"
    grep -q "does not fit the screen" "$work/window.out" || problem="${problem:+$problem; }nothing said on stderr"
    report "--scale 2 on a 1366x768 screen" "$problem"
    [ -z "$problem" ] && echo "  it said: $(cat "$work/window.out")"
    close_window
  fi
  stop_x
done
exit $fail
