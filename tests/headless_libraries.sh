#!/usr/bin/env bash
# A headless run loads none of the window's libraries (SDL, the display's, the sound's) nor
# the worksheet's (cairo, the fonts'); the window and the worksheet still open them from their
# modules when asked for, and a program without its worksheet module says so.
set -u
bin=$1
src=$2
# shellcheck source=tests/messages.bash
. "$src/tests/messages.bash"
if [ -n "${KT_SANITIZED:-}" ]; then
  echo "skipped: the sanitizer build links the window in; the normal build checks the split"
  exit 77
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT
failures=0
window_libs='libSDL2|libwayland|libasound|libpulse|libdecor|libGL|libEGL|libdrm|libX11|libxcb|libXext|libXrandr|libXi'
sheet_libs='libcairo|libfontconfig|libfreetype|libpixman'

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
if loaded=$(grep -E "file=.*($window_libs|$sheet_libs)" "$out"); then
  echo "FAIL: a headless run loaded the window's or the worksheet's libraries:"
  echo "$loaded" | sed 's/^ *[0-9]*: *//' | sort -u
  failures=$((failures + 1))
else
  echo "ok: $(grep -oE "file=[^ ]+" "$out" | sort -u | wc -l) objects loaded, none of the window's or the worksheet's"
fi

# The C++ library is linked into the program: its start relocates none of a shared one.
if grep -qE "file=[^ ]*libstdc[+][+]" "$out"; then
  echo "FAIL: a headless run loaded the shared C++ library"
  failures=$((failures + 1))
else
  echo "ok: a headless run loads no shared C++ library"
fi

# A worksheet run opens the writer's module, and cairo with it, and writes the sheet.
sheet_dir=$(mktemp -d)
trap 'rm -f "$out"; rm -rf "$sheet_dir"' EXIT
LD_DEBUG=files "$bin" --figure 2 --sheet "$sheet_dir/sheet.pdf" >/dev/null 2>"$out"
status=$?
if [ "$status" -ne 0 ] || [ "$(head -c 5 "$sheet_dir/sheet.pdf" 2>/dev/null)" != "%PDF-" ]; then
  echo "FAIL: --sheet exited $status without writing its PDF"
  failures=$((failures + 1))
elif grep -qE "file=.*kaitentai-sheet[.]so" "$out" && grep -qE "file=[^ ]*libcairo" "$out"; then
  echo "ok: a worksheet run loads its module and cairo"
else
  echo "FAIL: a worksheet run did not load its module and cairo"
  failures=$((failures + 1))
fi

# The program alone, without the module beside it: the run stops with the reason, leaves no
# file behind and writes nothing else it was asked for.
mkdir "$sheet_dir/alone"
cp "$bin" "$sheet_dir/alone/"
"$sheet_dir/alone/$(basename "$bin")" --figure 2 --sheet "$sheet_dir/alone/sheet.pdf" \
  --png "$sheet_dir/alone/two.png" >/dev/null 2>"$out"
status=$?
if [ "$status" -ne 0 ] && grep -qF "$(message NoSheetWriter "")" "$out" &&
  [ ! -e "$sheet_dir/alone/sheet.pdf" ] && [ ! -e "$sheet_dir/alone/two.png" ]; then
  echo "ok: without its module --sheet fails: $(head -1 "$out")"
else
  echo "FAIL: without its module --sheet exited $status, said: $(head -3 "$out")"
  ls "$sheet_dir/alone"
  failures=$((failures + 1))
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
elif "$bin" 2>&1 </dev/null | grep -qF "$(message NoWindowInBuild)"; then
  echo "note: this build has no window module"
else
  echo "FAIL: no $module beside the program"
  failures=$((failures + 1))
fi
exit $((failures > 0))
