#!/usr/bin/env bash
# The window's sweep against a bare SDL program doing the least a sweep needs
# (bench/reference_sweep.cpp), run in the same call under the same X server: processor time,
# wake-ups and peak memory, as ratios. Run by bench/run with DISPLAY set.
# Usage: bench/against_references.sh BUILD_DIR
set -euo pipefail
build=$1
kt=$build/kaitentai
ref=$build/bench/kt_reference_sweep

# Processor ns and voluntary context switches of every thread of PID.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {print s + 0}'; }
wakeups() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {s += $2} END {print s + 0}'; }

# sweep ARGS... -- SPEED_DOWNS SECONDS: figure 1's sweep in the window; prints "cpu_ms wakeups peak_kib".
sweep() {
  local downs=$1 seconds=$2
  shift 2
  "$kt" "$@" >/dev/null 2>&1 &
  local pid=$! wid="" c0 w0 c1 w1 peak
  for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tail -1) && [ -n "$wid" ] && break
    sleep 0.05
  done
  xdotool windowfocus "$wid" 2>/dev/null || true
  sleep 0.3
  xdotool key Return; sleep 0.3
  for ((k = 0; k < downs; ++k)); do xdotool key Down; sleep 0.2; done
  xdotool key Return; sleep 0.3
  xdotool key Return; sleep 0.5
  c0=$(cpu_ns "$pid"); w0=$(wakeups "$pid")
  xdotool key Return
  sleep "$seconds"
  c1=$(cpu_ns "$pid"); w1=$(wakeups "$pid")
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$(( (c1 - c0) / 1000000 )) $((w1 - w0)) $peak"
}

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

# Each measure five times, the median kept: the machine is shared.
runs=5
echo "| what | reference | Kaitentai | ratio |"
echo "|---|---:|---:|---:|"
row() {
  awk -v what="$1" -v r="$2" -v k="$3" -v unit="$4" \
    'BEGIN {printf "| %s | %s %s | %s %s | %.2fx |\n", what, r, unit, k, unit, (r > 0 ? k / r : 0)}'
}
declare -A ref_cpu ref_wake ref_peak kt_cpu kt_wake kt_peak
for mode in window full; do
  args=(); refargs=()
  [ "$mode" = full ] && args=(--fullscreen) && refargs=(--fullscreen)
  [ "$mode" = window ] && args=(--scale 1)
  r=$(for _ in $(seq $runs); do "$ref" "${refargs[@]}"; done)
  ref_cpu[$mode]=$(echo "$r" | awk '{print $1}' | median)
  ref_wake[$mode]=$(echo "$r" | awk '{print $2}' | median)
  ref_peak[$mode]=$(echo "$r" | awk '{print $3}' | median)
  k=$(for _ in $(seq $runs); do sweep 0 4.4 "${args[@]}"; done)
  kt_cpu[$mode]=$(echo "$k" | awk '{print $1}' | median)
  kt_wake[$mode]=$(echo "$k" | awk '{print $2}' | median)
  kt_peak[$mode]=$(echo "$k" | awk '{print $3}' | median)
done
row "processor per fast sweep, --scale 1" "${ref_cpu[window]}" "${kt_cpu[window]}" ms
row "wake-ups during a fast sweep" "${ref_wake[window]}" "${kt_wake[window]}" ""
row "processor per fast sweep, full screen" "${ref_cpu[full]}" "${kt_cpu[full]}" ms
row "peak memory, full screen" "$(( ref_peak[full] / 1024 ))" "$(( kt_peak[full] / 1024 ))" MiB
# Start to the first picture in the window, from before SDL starts, against a bare program
# opening a window of the same size at once.
r=$(for _ in $(seq 7); do "$ref" --first-frame 1280 800; done | median)
k=$(for _ in $(seq 7); do "$build/bench/kt_bench" first-frame | awk '/^start to first frame / {print $5}'; done | median)
row "start to the first frame, 1280x800" "$r" "$k" ms
# The three speeds: the cost should follow the drawing, not the waiting.
for s in "0 4.4 fast" "1 8.4 normal" "2 12.4 slow"; do
  set -- $s
  k=$(for _ in 1 2 3; do sweep "$1" "$2" --scale 1; done | awk '{print $1}' | median)
  row "processor per $3 sweep, --scale 1 (reference: the fast one)" "${ref_cpu[window]}" "$k" ms
done
