#!/usr/bin/env bash
# The server for a class (tools/serve.py and ./run --web), on loopback only: the right types,
# nothing outside the folder, no dotfiles, no listings, read-only; answers validated by content,
# a policy for the page's scripts; bad requests refused at once, bare-LF ones answered; closed
# downloads and bad requests print nothing; a busy port, bad arguments and a missing library
# give one clear line in the teacher's language and a non-zero exit; plain serving stays on
# 127.0.0.1, --lan listens on every IPv4 and IPv6 address and names the port to open.
# Args: <kaitentai binary> <source dir>.
# shellcheck disable=SC2154  # work is tests/serve_tools.bash's
set -uo pipefail  # each check counts its own failure
src=$(realpath "$2")
. "$src/tests/serve_tools.bash"

# A small site, a secret beside it, links from inside the site to the secret and to a dotfile,
# and a page in one file whose scripts and styles are inline.
site=$work/site
mkdir -p "$site/sub" "$site/.git"
echo '<!doctype html><title>t</title>' >"$site/index.html"
printf '\0asm\1\0\0\0' >"$site/p.wasm"
echo '{}' >"$site/m.webmanifest"
echo 'let a;' >"$site/p.js"
head -c 3000000 /dev/zero >"$site/big.wasm"
echo 'inside' >"$site/sub/listed-nowhere.txt"
echo 'SECRET' >"$work/secret.txt"
echo 'SECRET' >"$site/.env"
echo 'SECRET' >"$site/sub/.hidden"
echo 'SECRET' >"$site/.git/config"
ln -s "$work/secret.txt" "$site/link.txt"
ln -s .env "$site/dotlink.txt"
ln -s "$work" "$site/out"
printf '<!doctype html><style>b{}</style><script>let one = 1;</script><script src="p.js"></script>' \
  >"$site/one.html"

start() { start_server "$site" "$@"; }
# raw PORT: sends standard input as it stands, prints the answer's first line.
raw() {
  python3 -c '
import socket, sys
s = socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=5)
s.sendall(sys.stdin.buffer.read())
print(s.makefile("rb").readline().decode("latin-1").strip())' "$1"
}

start port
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
/p.js?v=2 200 text/javascript; charset=utf-8
/missing.js 404 text/plain; charset=utf-8
CASES

# Ways out of the folder and onto the host's own files; none may show a secret or a listing.
for path in /../secret.txt /%2e%2e/secret.txt /sub/..%2f..%2fsecret.txt /link.txt /out/secret.txt \
  /sub/ /out/ /.env /%2eenv /sub/.hidden /.git/config /.git/ /dotlink.txt //etc/passwd /%00 /p.js%00.html; do
  body=$(curl -s --path-as-is -w ' %{http_code}' "$base$path")
  code=${body##* }
  ! grep -q 'SECRET\|listed-nowhere\|secret.txt\|root:' <<<"$body" && [ "$code" = 404 ]
  check "GET $path stays in the folder" $? "$code: ${body:0:80}"
done

for method in PUT POST DELETE; do
  code=$(curl -s -o /dev/null -w '%{http_code}' -X "$method" --data x "$base/new.txt")
  [ "$code" = 405 ] && [ ! -e "$site/new.txt" ]
  check "$method changes nothing" $? "$code"
done

# Validation by the bytes: an ETag, no file time, and nothing sent again while it matches.
headers=$(curl -s -D - -o /dev/null "$base/p.js" | tr -d '\r')
tag=$(sed -n 's/^etag: //Ip' <<<"$headers")
[ -n "$tag" ] && ! grep -qi '^last-modified:' <<<"$headers" && grep -qi '^cache-control: no-cache' <<<"$headers"
check "answers carry an ETag and no file time" $? "$headers"
while IFS='|' read -r header want; do
  got=$(curl -s -o /dev/null -w '%{http_code}' -H "If-None-Match: ${header//TAG/$tag}" "$base/p.js")
  [ "$got" = "$want" ]
  check "If-None-Match: $header is $want" $? "$got"
done <<'CASES'
TAG|304
"other", TAG|304
W/TAG|304
*|304
"other"|200
CASES
got=$(curl -s -I -w '%{http_code} %{size_download}' -o /dev/null "$base/p.js")
[ "$got" = "200 0" ]
check "HEAD sends no body" $? "$got"

# The page's policy: its own scripts, styles and WebAssembly only; the page in one file has
# its inline scripts and styles allowed by their hashes.
csp() { curl -s -D - -o /dev/null "$base/${1:-}" | tr -d '\r' | sed -n 's/^content-security-policy: //Ip'; }
policy=$(csp)
grep -q "script-src 'self' 'wasm-unsafe-eval';" <<<"$policy" && grep -q "default-src 'none'" <<<"$policy" &&
  grep -q "frame-ancestors 'none'" <<<"$policy"
check "the page's policy allows its own scripts and WebAssembly only" $? "$policy"
hash() { python3 -c 'import base64, hashlib, sys; print(base64.b64encode(hashlib.sha256(sys.argv[1].encode()).digest()).decode())' "$1"; }
policy=$(csp one.html)
grep -qF "'sha256-$(hash 'let one = 1;')'" <<<"$policy" && grep -qF "style-src 'self' 'sha256-$(hash 'b{}')'" <<<"$policy"
check "the page in one file has its inline parts allowed by hash" $? "$policy"

# What a class does to a server: tabs closed mid-download, junk, a NUL, a request too big.
python3 -c '
import socket, struct, sys
for _ in range(20):
    s = socket.create_connection(("127.0.0.1", int(sys.argv[1])))
    s.sendall(b"GET /big.wasm HTTP/1.1\r\nHost: x\r\n\r\n")
    s.recv(1000)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
    s.close()' "$port"
# Each is answered within raw's 5 s, with the status line WANT (a pattern): HTTP/0.9's one line
# waits for no headers, and a header folded onto the request line is refused or taken as one.
while IFS='|' read -r request want; do
  got=$(printf '%b' "$request" | raw "$port" 2>/dev/null)
  [[ $got =~ ^$want$ ]]
  check "the request \"${request:0:40}\" is answered $want" $? "$got"
done <<CASES
HELLO\r\n\r\n|HTTP/1.1 400 Bad Request
GET /%00 HTTP/1.1\r\n\r\n|HTTP/1.1 404 Not Found
GET / HTTP/9.9\r\n\r\n|HTTP/1.1 505 HTTP Version Not Supported
GET / HTTP/1.1\r\n bad: fold\r\n\r\n|HTTP/1.1 (400 Bad Request|200 OK)
GET / HTTP/1.1\r\nX: $(head -c 20000 /dev/zero | tr '\0' a)|HTTP/1.1 431 Request Header Fields Too Large
GET http://x/p.js HTTP/1.1\r\n\r\n|HTTP/1.1 200 OK
GET /p.js HTTP/1.1\nHost: x\n\n|HTTP/1.1 200 OK
GET /p.js HTTP/1.0\n\n|HTTP/1.1 200 OK
GET /\r\n|HTTP/1.1 400 Bad Request
GET /\n|HTTP/1.1 400 Bad Request
CASES
got=$(printf 'GET /p.js HTTP/1.1\r\nHost: x\r\n\r\nGET /p.js HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n' |
  python3 -c '
import socket, sys
s = socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=5)
s.sendall(sys.stdin.buffer.read())
data = b""
while chunk := s.recv(65536):
    data += chunk
print(data.count(b"HTTP/1.1 200 OK"))' "$port")
[ "$got" = 2 ]
check "two requests sent together are both answered" $? "$got"
sleep 0.5
out=$(tail -n +2 "$work/out-$port")
[ -z "$out" ]
check "closed downloads and bad requests print nothing" $? "$(head -c 400 <<<"$out")"

listening=$(ss -ltnH "sport = :$port" | awk '{print $4}')
[ "$listening" = "127.0.0.1:$port" ]
check "plain serving listens on 127.0.0.1 only" $? "$listening"

start lan --lan
listening=$(ss -ltnH "sport = :$lan" | awk '{print $4}' | sort | tr '\n' ' ')
if [ -e /proc/net/if_inet6 ]; then
  [ "$listening" = "0.0.0.0:$lan [::]:$lan " ] &&
    [ "$(curl -s -g -o /dev/null -w '%{http_code}' "http://[::1]:$lan/")" = 200 ]
  check "--lan listens on every IPv4 and IPv6 address" $? "$listening"
else
  [ "$listening" = "0.0.0.0:$lan " ]
  check "--lan listens on every IPv4 address (this machine has no IPv6)" $? "$listening"
fi
out=$(cat "$work/out-$lan")
if grep -q "http://" <<<"$out"; then
  ! grep "http://" <<<"$out" | grep -q "127\.0\.0\.\|\[::1\]" && grep -q ":$lan/" <<<"$out" &&
    said lan_help "$work/out-$lan" && grep -qF "sudo ufw allow $lan/tcp" <<<"$out"
  check "--lan prints the addresses pupils type, and the port to open" $? "$out"
  if command -v qrencode >/dev/null; then
    grep -q '█' <<<"$out"
    check "--lan shows a QR code" $? "$out"
  fi
else
  said lan_none "$work/out-$lan"
  check "--lan without a network says so" $? "$out"
fi

# Every message in both languages, and each error once in each: one line, no traceback, the
# exit status, and Japanese where the locale is.
got=$(cd "$src/tools" && python3 -B -c 'import serve_messages as m; print(sorted(m.EN) == sorted(m.JA))')
[ "$got" = True ]
check "every message of the server is written in both languages" $? "$got"
japanese() { LC_ALL=C.UTF-8 grep -qP '[\x{3040}-\x{30ff}\x{4e00}-\x{9fff}]'; }
while IFS='|' read -r rc args want; do
  for lang in C.UTF-8 ja_JP.UTF-8; do
    # shellcheck disable=SC2086
    err=$(LC_ALL='' LC_MESSAGES='' LANG=$lang python3 "$src/tools/serve.py" ${args//PORT/$port} 2>&1 >/dev/null)
    got=$?
    if [ "$lang" = C.UTF-8 ]; then
      grep -q -- "$want" <<<"$err" && ! japanese <<<"$err"
    else
      japanese <<<"$err"
    fi
    ok=$?
    [ $ok -eq 0 ] && [ "$got" = "$rc" ] && [ "$(wc -l <<<"$err")" -eq 1 ] && ! grep -q Traceback <<<"$err"
    check "serve.py $args in $lang: one line" $? "exit $got: $err"
  done
done <<CASES
1|--port PORT $site|port $port is in use
2|--bogus $site|unknown argument: --bogus
2|$site $site|unknown argument: $site
2|--port|--port needs a number
2|--port abc $site|not a port number (1 to 65535): abc
2|--port ９ $site|not a port number (1 to 65535): ９
2|--port=70000 $site|not a port number (1 to 65535): 70000
1|$work/nothing|no page in $work/nothing
CASES

# Without aiohttp (here a stand-in that fails to import, for every python3): one line naming the
# package, in each language.
mkdir -p "$work/no-aiohttp/aiohttp"
echo 'raise ImportError("no aiohttp here")' >"$work/no-aiohttp/aiohttp/__init__.py"
for lang in C.UTF-8 ja_JP.UTF-8; do
  LC_ALL='' LANG=$lang PYTHONPATH=$work/no-aiohttp python3 "$src/tools/serve.py" "$site" >"$work/said" 2>&1
  rc=$?
  [ $rc -eq 1 ] && [ "$(wc -l <"$work/said")" -eq 1 ] && said no_aiohttp "$work/said"
  check "without aiohttp in $lang: one line naming the package" $? "exit $rc: $(head -c 300 "$work/said")"
done

# ./run --web checks its arguments before it builds anything.
while IFS='|' read -r args want; do
  # shellcheck disable=SC2086
  err=$(LC_ALL=C timeout 20 "$src/run" --web $args 2>&1 >/dev/null)
  rc=$?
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

finish
