# shellcheck shell=bash
# The steps of ./run and ./test: a line saying what each does, the tools' own output kept in
# one log; a failed step says which it was and where the log is. Sourced, after tools/say.sh.
set -o pipefail

# steps_begin LOG: a fresh log for this run.
steps_begin() {
  KT_LOG=$(realpath -m "$1")
  KT_SAID=$KT_LOG.said
  mkdir -p "$(dirname "$KT_LOG")"
  : >"$KT_LOG"
  rm -f "$KT_SAID"
}

# A tool's last line may lack its newline: the log's next line starts a line of its own.
log_ends_line() {
  if [ -s "$KT_LOG" ] && [ -n "$(tail -c 1 "$KT_LOG")" ]; then echo >>"$KT_LOG"; fi
}

# What a failed step says (on standard error), with the end of what the tools said; the log
# ends with it too.
step_failed() {
  local what=${1%...} line
  log_ends_line
  line=$(say failed "${what%…}" "$KT_LOG")
  printf '%s\n' "$line" >&2
  tail -n 15 "$KT_LOG" | sed 's/^/    /' >&2
  printf '%s\n' "$line" >>"$KT_LOG"
}

# Whether any step has said something in this run (a mark beside the log keeps it).
steps_said() {
  [ -e "$KT_SAID" ]
}

# try_step DESCRIPTION COMMAND...: prints DESCRIPTION, runs COMMAND into the log; false,
# after saying so, when it fails.
try_step() {
  local what=$1
  shift
  echo "$what"
  touch "$KT_SAID"
  log_ends_line
  printf '== %s\n' "$what" >>"$KT_LOG"
  "$@" </dev/null >>"$KT_LOG" 2>&1 || { step_failed "$what"; return 1; }
  log_ends_line
}

# run_step DESCRIPTION COMMAND...: the same, ending the script when it fails.
run_step() {
  try_step "$@" || exit 1
}

# Shows a build's progress from the percentages CMake's build prints, starting with the
# DESCRIPTION line only once something is built: an up-to-date build says nothing. On a
# terminal the count stays on one line; elsewhere (a log, CI) a line every quarter. How it
# ends is build_step's to say.
build_progress() {
  local what=$1 line pct shown="" next=25
  while IFS= read -r line || [ -n "$line" ]; do
    printf '%s\n' "$line" >>"$KT_LOG"
    [[ $line =~ ^\[\ *([0-9]+)%\]\ (.*)$ ]] || continue
    [[ ${BASH_REMATCH[2]} == "Built target"* ]] && continue
    pct=${BASH_REMATCH[1]}
    if [ -t 1 ]; then
      printf '\r%s: %3d %%' "$what" "$pct"
    elif [ -z "$shown" ]; then
      echo "$what: $pct %"
    elif [ "$pct" -ge "$next" ]; then
      echo "$what: $pct %"
      next=$(((pct / 25 + 1) * 25))
    fi
    [ -n "$shown" ] || touch "$KT_SAID.build"
    shown=1
  done
  return 0
}

# build_step DESCRIPTION COMMAND...: a build, its progress shown, its output in the log.
build_step() {
  local what=$1 rc=0 shown=
  shift
  log_ends_line
  printf '== %s\n' "$what" >>"$KT_LOG"
  rm -f "$KT_SAID.build"
  "$@" </dev/null 2>&1 | build_progress "$what" || rc=$?
  if [ -e "$KT_SAID.build" ]; then
    shown=1
    mv "$KT_SAID.build" "$KT_SAID"
  fi
  if [ "$rc" -ne 0 ]; then
    [ -t 1 ] && [ -n "$shown" ] && echo
    step_failed "$what"
    exit 1
  fi
  if [ -n "$shown" ]; then
    if [ -t 1 ]; then printf '\r%s: %s\033[K\n' "$what" "$(say built)"; else echo "$what: $(say built)"; fi
  fi
}

# configure_step DIR CMAKE-ARGS...: CMake's configuring of DIR, said only the first time (later
# runs only check it, which takes no time worth a line).
configure_step() {
  local dir=$1
  shift
  if [ -f "$dir/CMakeCache.txt" ]; then
    log_ends_line
    printf '== configure %s\n' "$dir" >>"$KT_LOG"
    cmake -S . -B "$dir" "$@" </dev/null >>"$KT_LOG" 2>&1 || {
      step_failed "$(say configuring "$dir")"
      exit 1
    }
  else
    run_step "$(say configuring "$dir")" cmake -S . -B "$dir" "$@"
  fi
}
