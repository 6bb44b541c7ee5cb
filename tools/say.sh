# shellcheck shell=bash
# Messages of ./run and ./test in the user's language, by the rule the program uses: the
# first of LC_ALL, LC_MESSAGES and LANG that is set and not empty, Japanese when it begins
# with "ja". Sourced; tools/messages/ holds one table per language.

kt_language() {
  local v
  for v in "${LC_ALL:-}" "${LC_MESSAGES:-}" "${LANG:-}"; do
    if [ -n "$v" ]; then
      [[ $v == ja* ]] && echo ja || echo en
      return
    fi
  done
  echo en
}

# shellcheck source=tools/messages/en.sh
. "$(dirname "${BASH_SOURCE[0]}")/messages/$(kt_language).sh"

# say KEY VALUES...: the message, values in place of its %s, on a line of its own.
say() {
  local key=$1
  shift
  # shellcheck disable=SC2059 # the tables are the formats
  printf -- "${MSG[$key]:-$key}\n" "$@"
}
