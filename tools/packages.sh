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

# The packages of NAME... that are not installed, each once, on one line.
missing_packages() {
  local p out=()
  local -A seen=()
  for p in "$@"; do
    [ -n "${seen[$p]:-}" ] && continue
    seen[$p]=1
    installed "$p" || out+=("$p")
  done
  echo "${out[*]}"
}

# What an administrator types to install PACKAGES (one argument, the names between spaces).
apt_command() {
  echo "apt-get update && apt-get install -y --no-install-recommends $1"
}

# can_install NAME...: ends the script with one line, before anything is installed, when some
# of NAME... are missing and this user cannot install them: no apt-get, or not root and no
# sudo that lets them (sudo asks for its password here, once). The line is the command to run
# as an administrator, the missing packages in it.
can_install() {
  local missing again=./${0##*/}
  missing=$(missing_packages "$@")
  [ -z "$missing" ] && return 0
  if ! command -v apt-get >/dev/null; then
    say install_these "$missing" >&2
    exit 1
  fi
  if [ "$(id -u)" -eq 0 ] || [ -n "${KT_SUDO_OK:-}" ]; then return 0; fi
  if ! command -v sudo >/dev/null; then
    say need_admin "$again" "$(apt_command "$missing")" >&2
    exit 1
  fi
  # sudo reads the password from the terminal itself; what it says besides goes to the log.
  if sudo -n true 2>/dev/null || sudo -v -p "$(say sudo_prompt)" 2>>"$KT_LOG"; then
    KT_SUDO_OK=1
    return 0
  fi
  log_ends_line
  say sudo_refused "$again" "$(apt_command "$missing")" >&2
  exit 1
}

# apt_step DESCRIPTION WHAT COMMAND...: a step of apt-get's, WHAT what it fetches. A failure is
# one line: a download that failed ends the script (nothing else would download either);
# anything else (a package this system lacks, ...) is false, apt-get's reason in the line.
apt_step() {
  local what=$1 name=$2 start said reason
  shift 2
  echo "$what"
  touch "$KT_SAID"
  log_ends_line
  printf '== %s\n' "$what" >>"$KT_LOG"
  start=$(wc -l <"$KT_LOG")
  "$@" </dev/null >>"$KT_LOG" 2>&1 && { log_ends_line; return 0; }
  log_ends_line
  said=$(tail -n +"$((start + 1))" "$KT_LOG")
  if grep -qE 'Failed to fetch|Unable to fetch|Temporary failure resolving|Could not resolve|Could not connect|Unable to connect|Connection failed|timed out' <<<"$said"; then
    say download_failed "$name" "./${0##*/}" "$KT_LOG" | tee -a "$KT_LOG" >&2
    exit 1
  fi
  reason=$(grep '^E: ' <<<"$said" | tail -n 1)
  [ -n "$reason" ] || reason=$(grep -v '^[[:space:]]*$' <<<"$said" | tail -n 1)
  say install_failed "$name" "$reason" "$KT_LOG" | tee -a "$KT_LOG" >&2
  return 1
}

# need_packages NAME...: false, after saying why in one line, when one could not be installed.
# apt-get speaks English in the log, whatever the locale, so that its reasons can be read.
need_packages() {
  local missing p size
  missing=$(missing_packages "$@")
  [ -z "$missing" ] && return 0
  can_install "$@"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo -p "$(say sudo_prompt)")
  say missing "$missing"
  if [ -z "${KT_LISTS_UPDATED:-}" ]; then
    apt_step "$(say updating)" "$(say package_lists)" "${sudo[@]}" env LC_ALL=C apt-get update -q || return 1
    KT_LISTS_UPDATED=1
  fi
  for p in $missing; do
    installed "$p" && continue  # came with an earlier one
    size=$(download_size "$p")
    apt_step "$(if [ -n "$size" ]; then say installing "$p" "$size"; else say installing_cached "$p"; fi)" "$p" \
      "${sudo[@]}" env LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$p" ||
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
# The sources are checked for warnings with clang as well as with the build's compiler.
WARNINGS_TEST_PACKAGES=(clang)
# The browser build (ImageMagick draws its icons), and the browsers its tests drive (the tests
# are skipped without them): Chromium, and the WebKit engine (WebKitWebDriver with MiniBrowser,
# on a private X server).
WEB_PACKAGES=(emscripten imagemagick python3 python3-aiohttp)
WEB_TEST_PACKAGES=(chromium webkit2gtk-driver xvfb curl iproute2 qrencode)
# The class server's tests need no browser: the server, curl to ask it, ss to read the listening
# sockets, qrencode for the QR code of the class address.
SERVER_TEST_PACKAGES=(python3 python3-aiohttp curl iproute2 qrencode)
# The shell linter; the JavaScript one comes from npm (tests/lint).
LINT_PACKAGES=(shellcheck)
# The tests run a second time in Japanese, in a locale that Debian's locales makes.
LOCALE_PACKAGES=(locales)
