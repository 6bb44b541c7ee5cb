# Installs the Debian packages given when they are missing (sourced by ./run and ./test).
# shellcheck shell=bash disable=SC2034  # the package lists are for the sourcing scripts
need_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if ! command -v apt-get >/dev/null; then
    echo "Please install these packages: ${missing[*]}" >&2
    return 1
  fi
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing ${missing[*]}" >&2
  "${sudo[@]}" apt-get update -q >/dev/null
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends \
    "${missing[@]}" >/dev/null
}

# The worksheet is a PDF drawn with cairo, its Japanese in IPA Gothic.
BUILD_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libpng-dev libgif-dev unifont libgtest-dev
  libcairo2-dev fonts-ipafont-gothic)
# The window tests: a private X server, keys and screenshots, a window manager for full screen.
WINDOW_TEST_PACKAGES=(xvfb xdotool imagemagick openbox wmctrl)
# The worksheet's test reads its pages with poppler.
SHEET_TEST_PACKAGES=(poppler-utils)
# The browser build (ImageMagick draws its icons), and the browsers its tests drive (the tests
# are skipped without them): Chromium, and the WebKit engine (WebKitWebDriver with MiniBrowser,
# on a private X server); the server test asks with curl, reads the listening sockets with ss
# and checks the QR code of the class address.
WEB_PACKAGES=(emscripten imagemagick python3)
WEB_TEST_PACKAGES=(chromium webkit2gtk-driver xvfb curl iproute2 qrencode)
# The shell linter; the JavaScript one comes from npm (tests/lint).
LINT_PACKAGES=(shellcheck)
