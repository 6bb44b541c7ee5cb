#!/usr/bin/env bash
# A headless run loads none of the window's libraries (SDL, the display's, the sound's), and
# the window still opens them from its module when asked for.
set -u
bin=$1
if [ -n "${KT_SANITIZED:-}" ]; then
  echo "skipped: the sanitizer build links the window in; the normal build checks the split"
  exit 77
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT
failures=0
# (libX11, libxcb and libXext are not among them: the worksheet's PDF library, cairo, links them.)
window_libs='libSDL2|libwayland|libasound|libpulse|libdecor|libGL|libEGL|libdrm|libXrandr|libXi'

# The dynamic loader names every object it opens (paths may hold spaces: a clone in such a folder).
LD_DEBUG=files "$bin" --headless --keys "ENTER ENTER ENTER ENTER" >/dev/null 2>"$out"
status=$?
if [ "$status" -ne 0 ]; then
  echo "FAIL: the headless run exited $status"
  failures=$((failures + 1))
fi
if ! grep -q 'file=' "$out"; then
  echo "FAIL: the loader reported nothing; the check would pass unseen"
  failures=$((failures + 1))
fi
if loaded=$(grep -E "file=.*($window_libs)" "$out"); then
  echo "FAIL: a headless run loaded the window's libraries:"
  echo "$loaded" | sed 's/^ *[0-9]*: *//' | sort -u
  failures=$((failures + 1))
else
  echo "ok: $(grep -oE "file=[^ ]+" "$out" | sort -u | wc -l) objects loaded, none of the window's"
fi

# The window's module sits beside the program and is what a window run opens.
module="$(dirname "$bin")/kaitentai-window.so"
if [ -e "$module" ]; then
  DISPLAY=:65000 WAYLAND_DISPLAY=kt-none SDL_AUDIODRIVER=dummy LD_DEBUG=files timeout 20 \
    "$bin" >/dev/null 2>"$out"
  if grep -qE "file=.*kaitentai-window[.]so" "$out" && grep -qE "file=[^ ]*libSDL2" "$out"; then
    echo "ok: a window run loads the module and SDL"
  else
    echo "FAIL: a window run did not load the module and SDL"
    failures=$((failures + 1))
  fi
elif "$bin" 2>&1 </dev/null | grep -q "has no window"; then
  echo "note: this build has no window module"
else
  echo "FAIL: no $module beside the program"
  failures=$((failures + 1))
fi
exit $((failures > 0))
