# Shared by the class server's tests, sourced once $src names the sources: a work folder,
# checks that count failures, and servers started on free loopback ports, stopped at the end.
# shellcheck disable=SC2154  # src is the sourcing test's
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
command -v curl >/dev/null || { echo "skipped: curl is not installed"; exit 77; }

fails=0
check() { # NAME OK(0/1) [DETAIL]
  if [ "$2" -eq 0 ]; then echo "ok   $1"; else echo "FAIL $1${3:+: $3}"; fails=$((fails + 1)); fi
}
finish() {
  [ $fails -eq 0 ] || { echo "$fails failed"; exit 1; }
  echo "all passed"
}

# said KEY FILE: FILE has a line of the server's message KEY, in English or in Japanese (whatever
# the locale, the words come from the server's own tables). said_only FILE KEY...: every line
# of FILE is one of those messages.
said() { _said some "$2" "$1"; }
said_only() { _said every "$@"; }
_said() {
  python3 -B -c '
import re, sys
sys.path.insert(0, sys.argv[1])
import serve_messages as m
how, name, keys = sys.argv[2], sys.argv[3], sys.argv[4:]
forms = [re.compile(".*?".join(map(re.escape, re.split(r"\{[a-z_]+\}", t[k]))))
         for t in (m.EN, m.JA) for k in keys]
with open(name, encoding="utf-8", errors="replace") as f:
    lines = [any(p.search(line) for p in forms) for line in f]
sys.exit(0 if (all if how == "every" else any)(lines) and lines else 1)' "$src/tools" "$@"
}

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

# The server is tested as a teacher starts it: its own output buffered as Python buffers a log.
unset PYTHONUNBUFFERED

# start_server SITE VAR [ARGS...]: starts tools/serve.py on a free loopback port, which it puts
# in VAR, its output in $work/out-PORT; waits until it has said where it serves (a teacher reads
# that line while it runs) and answers. With descriptors=N it may hold N descriptors only.
start_server() {
  local _site=$1 _var=$2 _port _pid
  shift 2
  # A free port may be taken by another program's connection before the server binds it.
  for _ in 1 2 3 4 5; do
    _port=$(free_port)
    (if [ -n "${descriptors:-}" ]; then ulimit -n "$descriptors" || exit; fi
      exec python3 "$src/tools/serve.py" --port "$_port" "$@" "$_site") >"$work/out-$_port" 2>&1 &
    _pid=$!
    for _ in $(seq 200); do
      if ! kill -0 "$_pid" 2>/dev/null; then
        said port_busy "$work/out-$_port" && continue 2
        break
      fi
      if grep -q "$_port" "$work/out-$_port" && curl -s -o /dev/null "http://127.0.0.1:$_port/"; then
        pids+=("$_pid")
        printf -v "$_var" %s "$_port"
        return 0
      fi
      sleep 0.1
    done
    kill "$_pid" 2>/dev/null
    echo "the server on port $_port did not start, or did not say where it serves"
    cat "$work/out-$_port"
    exit 1
  done
  echo "no free port for the server"
  exit 1
}
