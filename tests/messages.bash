# shellcheck shell=bash
# The program's messages as its two tables word them (sys/messages_en.cpp, sys/messages_ja.cpp),
# for the scripts that check what it said: a message by its name, in the language the locale
# gives the program, so that a check holds in every locale. Sourced with $src set to the
# source folder.
: "${src:?set by the test that sources this}"
# shellcheck source=tools/say.sh
. "$src/tools/say.sh"  # kt_language: the program's rule for its language

# table_text FILE CASE: the text a table returns for "case CASE:", its pieces joined.
table_text() {
  awk -v want="case $2:" '
    !on && index($0, want) { on = 1 }
    on {
      s = $0
      while (match(s, /"[^"]*"/)) {
        out = out substr(s, RSTART + 1, RLENGTH - 2)
        s = substr(s, RSTART + RLENGTH)
      }
      if ($0 ~ /;[[:space:]]*$/) { print out; exit }
    }' "$1"
}

# message NAME VALUES...: the message Msg::NAME, the values in place of {1}, {2}, ...
message() {
  local name=$1 text i=1 v
  shift
  text=$(table_text "$src/sys/messages_$(kt_language).cpp" "Msg::$name")
  # Never empty, which any line would contain.
  [ -n "$text" ] || { echo "no message $name in the tables" >&2; text="<no message $name>"; }
  for v in "$@"; do
    text=${text//"{$i}"/"$v"}
    i=$((i + 1))
  done
  printf '%s\n' "$text"
}

# reason ERRNO: the reason the program gives for an errno name such as ENOSPC: the Japanese
# table's, or the system's own English words.
reason() {
  local text=
  [ "$(kt_language)" = ja ] && text=$(table_text "$src/sys/messages_ja.cpp" "$1")
  [ -n "$text" ] || text=$(LC_ALL=C perl -MPOSIX -e 'no strict "refs"; $! = &{"POSIX::$ARGV[0]"}; print "$!"' "$1")
  [ -n "$text" ] || { echo "no reason $1" >&2; text="<no reason $1>"; }
  printf '%s\n' "$text"
}
