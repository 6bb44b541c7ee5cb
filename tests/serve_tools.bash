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

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

# start_server SITE PORT [ARGS...]: starts tools/serve.py, its output in $work/out-PORT, and
# waits until it answers.
start_server() {
  local site=$1 port=$2
  shift 2
  python3 "$src/tools/serve.py" --port "$port" "$@" "$site" >"$work/out-$port" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    curl -s -o /dev/null "http://127.0.0.1:$port/" && return 0
    sleep 0.1
  done
  echo "the server on port $port did not answer"
  cat "$work/out-$port"
  exit 1
}
