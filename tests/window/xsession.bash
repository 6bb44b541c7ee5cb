# Shared by the window tests: a private X server, the program in a window on it, keys typed
# into that window, screenshots of it, and closing it as a window manager would.
# Sourced with $bin set to the kaitentai binary. A test that cannot get an X server exits 77.
# shellcheck shell=bash disable=SC2034  # close_status and close_ms are for the sourcing test
: "${bin:?set by the test that sources this}"

skip() {
  echo "skipped: $*"
  exit 77
}

# report NAME PROBLEM [SAID]: one check's line; a problem fails the test at its end (exit $fail).
fail=0
report() {
  if [ -n "$2" ]; then
    echo "FAIL: $1: $2"
    fail=1
  else
    echo "$1: ${3:-as expected}"
  fi
}

work=$(mktemp -d)
xpid=
wpid=
wmpid=
cleanup() {
  [ -n "$wpid" ] && kill "$wpid" 2>/dev/null
  [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Whether the process still runs (a child that has ended stays a zombie until waited for).
alive() {
  [ -e "/proc/$1" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null
}

# start_x [WIDTHxHEIGHT]: the screen, 1280x1024 unless given.
start_x() {
  local size=${1:-1280x1024}
  for tool in Xvfb xdotool import compare; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (packages xvfb, xdotool, imagemagick)"
  done
  closer="$(dirname "$bin")/kt_wm_close"
  [ -x "$closer" ] || skip "kt_wm_close was not built (a build without the window or without X11)"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xpid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    alive "$xpid" || skip "Xvfb could not start: $(tail -1 "$work/xvfb.log")"
    sleep 0.05
  done
  [ -s "$work/display" ] || skip "Xvfb did not come up"
  DISPLAY=":$(head -1 "$work/display")"
  export DISPLAY
  # The program's messages are read in English.
  export LC_ALL=C
  # No sound card is needed, and none should sound during tests.
  export SDL_AUDIODRIVER=dummy
  # Under the sanitizers: the desktop's own libraries (D-Bus, the GL driver, unloaded by the
  # time of the check) keep allocations to the end. The headless tests check the program's.
  export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
}

# Ends the X server (and the window manager) so that start_x can start another.
stop_x() {
  [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  wait $wmpid $xpid 2>/dev/null
  wmpid='' xpid=''
}

# What the window should show of the 640x400 picture PNG in a WxH area, the picture placed at
# its middle (margins rounded down) in size PWxPH: drawn at the whole scale S, then (if that is not already its size) one
# smooth step to its size; the rest black. expect_picture PNG S PW PH W H OUT
expect_picture() {
  local png=$1 s=$2 pw=$3 ph=$4 w=$5 h=$6 out=$7
  convert "$png" -filter point -resize "$(( s * 100 ))%" -filter triangle -resize "${pw}x${ph}!" \
    -background black -gravity northwest -extent "${w}x${h}-$(( (w - pw) / 2 ))-$(( (h - ph) / 2 ))" "$out"
}

# How far the screenshot GOT is from WANT: "pixels off by more than a fifth of full scale".
picture_diff() {
  compare -metric AE -fuzz 20% "$1" "$2" null: 2>&1
}

# A window manager, for what only one can do: full screen, maximising, decorations.
# start_wm [BOTTOM]: BOTTOM pixels at the foot of the screen kept from windows, as a taskbar.
start_wm() {
  command -v openbox >/dev/null || skip "openbox is not installed"
  command -v wmctrl >/dev/null || skip "wmctrl is not installed"
  local config=()
  if [ -n "${1:-}" ]; then
    printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' \
      '<openbox_config xmlns="http://openbox.org/3.4/rc">' \
      "<margins><top>0</top><bottom>$1</bottom><left>0</left><right>0</right></margins>" \
      '</openbox_config>' >"$work/openbox.xml"
    config=(--config-file "$work/openbox.xml")
  fi
  # Like the program, openbox has been refused by a heavily loaded X server now and then:
  # three tries.
  local attempt
  for attempt in 1 2 3; do
    openbox --sm-disable "${config[@]}" >"$work/openbox.log" 2>&1 &
    wmpid=$!
    for _ in $(seq 100); do
      wmctrl -m >/dev/null 2>&1 && return 0
      alive "$wmpid" || break
      sleep 0.05
    done
    echo "openbox did not come up (try $attempt): $(tail -1 "$work/openbox.log")"
    kill "$wmpid" 2>/dev/null
    wait "$wmpid" 2>/dev/null
    wmpid=
    sleep 1
  done
  exit 1
}

# Starts the program in a window (extra arguments go to it) and waits until it is shown. On a
# heavily loaded machine the X server has been seen to refuse a connection now and then (the
# program then says there is no desktop), so each start gets three tries.
start_window() {
  local attempt
  for attempt in 1 2 3; do
    "$bin" "$@" >"$work/window.out" 2>&1 &
    wpid=$!
    wid=
    for _ in $(seq 400); do
      wid=$(xdotool search --onlyvisible --pid "$wpid" 2>/dev/null | tail -1)
      [ -n "$wid" ] && break
      if ! alive "$wpid"; then
        grep -q "has no window" "$work/window.out" && skip "this build has no window"
        grep -q "no desktop to open a window on" "$work/window.out" && break
        echo "the window did not open:"
        cat "$work/window.out"
        exit 1
      fi
      sleep 0.05
    done
    [ -n "$wid" ] && break
    echo "no window appeared (try $attempt):"
    cat "$work/window.out"
    kill -9 "$wpid" 2>/dev/null
    wait "$wpid" 2>/dev/null
    wpid=
    sleep 1
  done
  [ -n "$wid" ] || exit 1
  xdotool windowfocus "$wid"
  sleep 0.5
}

# Types headless-script tokens into the window, one at a time, giving each time to act.
# HOLD:TOKEN holds the key down long enough for it to repeat; SLEEP:N waits N seconds (for a
# sweep to end: keys typed during a sweep are dropped).
type_keys() {
  for token in $1; do
    hold=
    case "$token" in
      SLEEP:*) sleep "${token#SLEEP:}"; continue ;;
      HOLD:*) hold=1 token=${token#HOLD:} ;;
    esac
    case "$token" in
      ENTER) k=Return ;;
      KPENTER) k=KP_Enter ;;
      UP | DOWN | LEFT | RIGHT) k=${token:0:1}$(echo "${token:1}" | tr 'A-Z' 'a-z') ;;
      F[0-9]*) k=$token ;;
      X:*) k=${token#X:} ;;  # a key as xdotool names it
      *) k=$token ;;
    esac
    if [ -n "$hold" ]; then
      xdotool keydown "$k"
      sleep 1.5
      xdotool keyup "$k"
    else
      xdotool key "$k"
    fi
    sleep 0.25
  done
}

# The window's contents once they have stopped changing.
screenshot() {
  local out=$1 prev="$work/prev.png"
  import -window "$wid" "$prev"
  for _ in $(seq 20); do
    sleep 0.2
    import -window "$wid" "$out"
    [ "$(compare -metric AE "$prev" "$out" null: 2>&1)" = 0 ] && return 0
    cp "$out" "$prev"
  done
  echo "the window never stopped changing"
  return 1
}

# Closes the window; sets close_ms, the milliseconds until the program had ended, and
# close_status, its exit status.
close_window() {
  local t0 t1
  t0=$(date +%s%N)
  "$closer" "$wid"
  ( sleep 5; kill "$wpid" 2>/dev/null ) &
  local watchdog=$!
  wait "$wpid"
  close_status=$?
  t1=$(date +%s%N)
  kill "$watchdog" 2>/dev/null
  wait "$watchdog" 2>/dev/null
  wpid=
  close_ms=$(( (t1 - t0) / 1000000 ))
}

# Whether the window fills the desktop's work area as a first window should: its frame fully
# on the work area, and its inside at least 85 % of the work area's limiting side (the one
# that limits a 640x400 picture). Sets fill_problem (empty when it does) and fill_said (what
# was measured).
check_fills_work_area() {
  local geo frame work x y w h l r t b wx wy ww wh side got
  geo=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /^ *Width/ {w=$NF} /^ *Height/ {h=$NF} END {print x, y, w, h}')
  read -r x y w h <<<"$geo"
  frame=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ,)
  read -r l r t b <<<"${frame:-0 0 0 0}"
  work=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= *//p' | tr -d , | cut -d' ' -f1-4)
  read -r wx wy ww wh <<<"${work:-0 0 $2 $3}"
  if (( ww * 400 <= wh * 640 )); then side=$ww got=$w; else side=$wh got=$h; fi
  fill_said="inside ${w}x$h at $x,$y, frame $l $r $t $b, work area ${ww}x$wh at $wx,$wy:"
  fill_said+=" $(( got * 100 / side )) % of the limiting side"
  fill_problem=
  if (( x - l < wx || y - t < wy || x + w + r > wx + ww || y + h + b > wy + wh )); then
    fill_problem="not fully on the work area ($fill_said)"
  elif (( got * 100 < side * 85 )); then
    fill_problem="less than 85 % of the work area ($fill_said)"
  fi
}
