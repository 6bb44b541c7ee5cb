#!/usr/bin/env bash
# Without a reachable display the program says so and ends, instead of running unseen.
set -u
bin=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT
DISPLAY=:65000 WAYLAND_DISPLAY=kt-none SDL_AUDIODRIVER=dummy timeout 20 "$bin" >"$out" 2>&1
status=$?
grep -q "has no window" "$out" && { echo "skipped: this build has no window"; exit 77; }
if [ "$status" != 1 ]; then
  echo "status $status, wanted 1:"
  cat "$out"
  exit 1
fi
if ! grep -q "^kaitentai: cannot .*display\|^kaitentai: cannot open a window" "$out"; then
  echo "no message naming the display:"
  cat "$out"
  exit 1
fi
echo "ok: $(grep '^kaitentai:' "$out")"
