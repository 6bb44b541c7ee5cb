# shellcheck shell=bash disable=SC2034  # the package lists are for the sourcing scripts
# Installs the Debian packages that are missing, one step each, and holds the lists of what
# each part needs. Sourced by ./run and ./test, with tools/say.sh and tools/steps.sh.
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=tools/say.sh
. "$here/say.sh"
# shellcheck source=tools/steps.sh
. "$here/steps.sh"

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# What installing PACKAGE downloads, with what it needs, as "120 MB"; empty when nothing.
download_size() {
  apt-get install --print-uris -qq --no-install-recommends "$1" 2>/dev/null |
    awk '{ s += $3 } END { if (s >= 1e9) printf "%.1f GB", s / 1e9;
                           else if (s > 0) printf "%d MB", (s + 999999) / 1e6 }'
}

# need_packages NAME...: false, after saying why, when one could not be installed.
need_packages() {
  local missing=() p size
  for p in "$@"; do installed "$p" || missing+=("$p"); done
  [ ${#missing[@]} -eq 0 ] && return 0
  if ! command -v apt-get >/dev/null; then
    say install_these "${missing[*]}" >&2
    return 1
  fi
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  say missing "${missing[*]}"
  if [ -z "${KT_LISTS_UPDATED:-}" ]; then
    try_step "$(say updating)" "${sudo[@]}" apt-get update -q || return 1
    KT_LISTS_UPDATED=1
  fi
  for p in "${missing[@]}"; do
    installed "$p" && continue  # came with an earlier one
    size=$(download_size "$p")
    try_step "$(if [ -n "$size" ]; then say installing "$p" "$size"; else say installing_cached "$p"; fi)" \
      "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$p" ||
      return 1
  done
}

# The worksheet is a PDF drawn with cairo, its Japanese in IPA Gothic.
BUILD_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libpng-dev libgif-dev unifont libgtest-dev
  libcairo2-dev fonts-ipafont-gothic)
# The window tests: a private X server, keys and screenshots, a window manager for full screen.
WINDOW_TEST_PACKAGES=(xvfb xdotool imagemagick openbox wmctrl)
# The worksheet's test reads its pages with poppler.
SHEET_TEST_PACKAGES=(poppler-utils)
# The outputs' test stops a run at a chosen step of putting its files in place.
OUTPUT_TEST_PACKAGES=(strace)
# The browser build (ImageMagick draws its icons), and the browsers its tests drive (the tests
# are skipped without them): Chromium, and the WebKit engine (WebKitWebDriver with MiniBrowser,
# on a private X server); the server test asks with curl, reads the listening sockets with ss
# and checks the QR code of the class address.
WEB_PACKAGES=(emscripten imagemagick python3)
WEB_TEST_PACKAGES=(chromium webkit2gtk-driver xvfb curl iproute2 qrencode)
# The shell linter; the JavaScript one comes from npm (tests/lint).
LINT_PACKAGES=(shellcheck)
