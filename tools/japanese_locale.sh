# shellcheck shell=bash
# The Japanese locale ./test runs the tests in a second time, as a Japanese teacher's machine
# has it (its messages, and the fonts a browser picks by locale). Sourced by ./test, after
# tools/packages.sh.
JA_LOCALE=ja_JP.UTF-8

has_japanese_locale() {
  locale -a 2>/dev/null | grep -qixE 'ja_JP\.utf-?8'
}

# True when the locale is there, after adding it as root (Debian's locales: enabled in
# /etc/locale.gen, then made by locale-gen); false, after a line saying why, when it cannot be.
japanese_locale() {
  has_japanese_locale && return 0
  if [ "$(id -u)" -ne 0 ]; then
    say no_ja_locale "$JA_LOCALE" >&2
    return 1
  fi
  need_packages "${LOCALE_PACKAGES[@]}" || return 1
  try_step "$(say making_locale "$JA_LOCALE")" bash -c '
    if grep -qE "^[# ]*ja_JP\.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null; then
      # Written in place: the file keeps its owner and mode, and may be a mount of its own.
      enabled=$(sed -E "s/^[# ]*(ja_JP\.UTF-8 UTF-8)/\1/" /etc/locale.gen) &&
        printf "%s\n" "$enabled" >/etc/locale.gen
    else
      echo "ja_JP.UTF-8 UTF-8" >>/etc/locale.gen
    fi
    locale-gen && locale -a | grep -qixE "ja_JP\.utf-?8"'
}

# into_japanese: this shell (a subshell of the caller's) in the Japanese locale, whatever the
# caller's was.
into_japanese() {
  unset LC_ALL LC_MESSAGES LC_CTYPE LANGUAGE
  export LANG=$JA_LOCALE
}
