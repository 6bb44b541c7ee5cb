#!/usr/bin/env bash
# The server for a class (tools/serve.py and ./run --web), on loopback only: the right types,
# nothing outside the folder, no listings, read-only; a busy port and bad arguments give one
# clear line and a non-zero exit; plain serving stays on 127.0.0.1, --lan listens everywhere.
# Args: <kaitentai binary> <source dir>.
set -euo pipefail
src=$(realpath "$2")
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

# A small site, a secret beside it, and a link from inside the site to the secret.
site=$work/site
mkdir -p "$site/sub"
echo '<!doctype html><title>t</title>' >"$site/index.html"
printf '\0asm\1\0\0\0' >"$site/p.wasm"
echo '{}' >"$site/m.webmanifest"
echo 'let a;' >"$site/p.js"
echo 'inside' >"$site/sub/listed-nowhere.txt"
echo 'SECRET' >"$work/secret.txt"
ln -s "$work/secret.txt" "$site/link.txt"
ln -s "$work" "$site/out"

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
start() { # PORT [ARGS...]: starts a server and waits until it answers
  local port=$1
  shift
  python3 "$src/tools/serve.py" --port "$port" "$@" "$site" >"$work/out-$port" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    curl -s -o /dev/null "http://127.0.0.1:$port/" && return 0
    sleep 0.1
  done
  echo "the server on port $port did not answer"; cat "$work/out-$port"; exit 1
}

port=$(free_port)
start "$port"
base=http://127.0.0.1:$port

while read -r path want; do
  got=$(curl -s -o /dev/null -w '%{http_code} %{content_type}' "$base$path")
  [ "$got" = "$want" ]
  check "GET $path is $want" $? "$got"
done <<'CASES'
/ 200 text/html; charset=utf-8
/p.wasm 200 application/wasm
/m.webmanifest 200 application/manifest+json
/p.js 200 text/javascript; charset=utf-8
/missing.js 404 text/html;charset=utf-8
CASES

# Ways out of the folder; none may show the secret or a listing.
for path in /../secret.txt /%2e%2e/secret.txt /sub/..%2f..%2fsecret.txt /link.txt /out/secret.txt /sub/ /out/; do
  body=$(curl -s --path-as-is -w ' %{http_code}' "$base$path")
  code=${body##* }
  ! grep -q 'SECRET\|listed-nowhere\|secret.txt' <<<"$body" && [ "$code" = 404 ]
  check "GET $path stays in the folder" $? "$code: ${body:0:80}"
done

for method in PUT POST DELETE; do
  code=$(curl -s -o /dev/null -w '%{http_code}' -X "$method" --data x "$base/new.txt")
  [ "${code:0:1}" != 2 ] && [ ! -e "$site/new.txt" ]
  check "$method changes nothing" $? "$code"
done

listening=$(ss -ltnH "sport = :$port" | awk '{print $4}')
[ "$listening" = "127.0.0.1:$port" ]
check "plain serving listens on 127.0.0.1 only" $? "$listening"

# The same port again: one line, no traceback, a non-zero exit.
set +e
err=$(python3 "$src/tools/serve.py" --port "$port" "$site" 2>&1 >/dev/null)
rc=$?
set -e
[ $rc -ne 0 ] && [ "$(wc -l <<<"$err")" -eq 1 ] && grep -q "port $port is in use" <<<"$err" && ! grep -q Traceback <<<"$err"
check "a busy port gives one clear line" $? "exit $rc: $err"

lan=$(free_port)
start "$lan" --lan
listening=$(ss -ltnH "sport = :$lan" | awk '{print $4}')
[ "$listening" = "0.0.0.0:$lan" ]
check "--lan listens on every interface" $? "$listening"
out=$(cat "$work/out-$lan")
if grep -q "http://" <<<"$out"; then
  ! grep "http://" <<<"$out" | grep -q "127\.0\.0\." && grep -q ":$lan/" <<<"$out"
  check "--lan prints the addresses pupils type" $? "$out"
  if command -v qrencode >/dev/null; then
    grep -q '█' <<<"$out"
    check "--lan shows a QR code" $? "$out"
  fi
else
  grep -q "no network address" <<<"$out"
  check "--lan without a network says so" $? "$out"
fi

# ./run --web checks its arguments before it builds anything.
while IFS='|' read -r args want; do
  set +e
  # shellcheck disable=SC2086
  err=$(timeout 20 "$src/run" --web $args 2>&1 >/dev/null)
  rc=$?
  set -e
  [ $rc -eq 2 ] && grep -q -- "$want" <<<"$err"
  check "./run --web $args is an error" $? "exit $rc: $err"
done <<'CASES'
--bogus|unknown argument: --bogus
--lan --fullscreen|unknown argument: --fullscreen
--port|--port needs a number
--port abc|not a port number (1 to 65535): abc
--port 70000|not a port number (1 to 65535): 70000
--port=0|not a port number (1 to 65535): 0
CASES

[ $fails -eq 0 ] || { echo "$fails failed"; exit 1; }
echo "all passed"
