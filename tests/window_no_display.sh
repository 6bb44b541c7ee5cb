#!/usr/bin/env bash
# Without a desktop to show a window on, the program says so in one line, names what works
# without one (the browser version), and ends, instead of running unseen: also when SDL is
# told to use a driver that shows nothing.
set -u
bin=$1
src=$2
# shellcheck source=tests/messages.bash
. "$src/tests/messages.bash"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
failures=0

# no_desktop LANGUAGE ENV...: the program started with ENV, no desktop reachable.
no_desktop() {
  local lang=$1 status line
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER LC_ALL="$lang" SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" "$@" timeout 20 "$bin" >"$out" 2>&1
  status=$?
  grep -qF "$(LC_ALL=$lang message NoWindowInBuild)" "$out" && { echo "skipped: this build has no window"; exit 77; }
  line=$(head -n 1 "$out")
  if [ "$status" != 1 ] || [ "$(wc -l <"$out")" != 1 ] || [ "$line" != "kaitentai: $(LC_ALL=$lang message NoDesktop)" ] ||
    [[ $line != *"./run --web"*"dist/kaitentai.html"* ]]; then
    echo "FAIL ($lang, ${*:-no display}): status $status, said:"
    cat "$out"
    failures=$((failures + 1))
    return
  fi
  echo "ok ($lang, ${*:-no display}): $line"
}

for lang in C ja_JP.UTF-8; do
  no_desktop "$lang"
  no_desktop "$lang" DISPLAY=:65000 WAYLAND_DISPLAY=kt-none
  no_desktop "$lang" SDL_VIDEODRIVER=
  no_desktop "$lang" SDL_VIDEODRIVER=offscreen
  no_desktop "$lang" SDL_VIDEODRIVER=dummy
done
[ "$failures" -eq 0 ]
