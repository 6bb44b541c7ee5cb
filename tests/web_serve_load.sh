#!/usr/bin/env bash
# The class server under a class: 40 pupils loading every file of the page at once, beside
# connections that stall on an answer or alone, 180 requests at once, 1,100 idle connections
# beside a pupil loading the page; few descriptors; a large file to many at once, requests sent
# ahead and never read; and a new version whose files carry older times (unzip, cp -p, an old
# version put back) reaching the pupils.
# Loopback only. Args: <kaitentai binary> <source dir>.
# shellcheck disable=SC2154  # work is tests/serve_tools.bash's
set -uo pipefail  # each check counts its own failure
src=$(realpath "$2")
. "$src/tests/serve_tools.bash"

# The page's files at their sizes, so that the server moves what a class really asks for.
site=$work/site
mkdir -p "$site"
while read -r name size; do
  head -c "$size" /dev/urandom >"$site/$name"
done <<'FILES'
apple-touch-icon.png 4627
gifenc.LICENSE.md 1083
gifenc.esm.js 9098
icon-192.png 5464
icon-512.png 37614
icon-maskable-512.png 27264
index.html 2461
kaitentai.js 24782
kaitentai.wasm 212193
manifest.webmanifest 651
page.js 10755
save.js 8858
style.css 2491
sw.js 1417
FILES

start_server "$site" port
base=http://127.0.0.1:$port
python3 "$src/tests/serve_load.py" "$port" "$site"
check "the class's load is answered in time" $?
# It says that it dropped the stalled connections and the half-sent requests, and nothing else.
sleep 1
tail -n +2 "$work/out-$port" >"$work/said"
said dropped_slow "$work/said" && said dropped_incomplete "$work/said" &&
  said_only "$work/said" dropped_slow dropped_incomplete
check "under load the server says what it dropped, a line each" $? "$(head -c 600 "$work/said")"

# A server allowed few descriptors: more idle connections than it may hold, and a pupil after
# them still loads the page (the oldest waiting ones give way), with nothing printed.
descriptors=128 start_server "$site" small
got=$(python3 -c '
import os, socket, sys, time, urllib.request
port, site = int(sys.argv[1]), sys.argv[2]
idle = [socket.create_connection(("127.0.0.1", port)) for _ in range(300)]
time.sleep(0.5)
for name in sorted(os.listdir(site)):
    with urllib.request.urlopen(f"http://127.0.0.1:{port}/{name}", timeout=5) as r:
        whole = r.read() == open(os.path.join(site, name), "rb").read()
    print(r.status if whole else "differs", end=" ")
' "$small" "$site" 2>&1)
sleep 1
tail -n +2 "$work/out-$small" >"$work/said"
[ "$got" = "$(printf '200 %.0s' "$site"/*)" ] && said_only "$work/said" shed
check "with 128 descriptors, a pupil after 300 idle connections loads the page, and it is said" $? \
  "$got $(head -c 300 "$work/said")"

# A large file in the folder, sent to 20 at once: sent from the file, not from memory. The
# server's peak (VmHWM, its resident high-water mark) stays under 100 MB.
big=$work/big
mkdir -p "$big"
cp "$site/index.html" "$big/"
head -c 100000000 /dev/urandom >"$big/film.bin"
start_server "$big" bigport
got=$(python3 -c '
import asyncio, sys
async def one(port):
    reader, writer = await asyncio.open_connection("127.0.0.1", port)
    writer.write(b"GET /film.bin HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
    await reader.readuntil(b"\r\n\r\n")
    size = 0
    while chunk := await reader.read(1 << 20):
        size += len(chunk)
    writer.close()
    return size
async def main(port):
    return await asyncio.wait_for(asyncio.gather(*(one(port) for _ in range(20))), 120)
print(" ".join(map(str, sorted(set(asyncio.run(main(int(sys.argv[1]))))))))' "$bigport")
peak=$(awk '/^VmHWM:/ {print $2}' "/proc/${pids[-1]}/status")
[ "$got" = 100000000 ] && [ "${peak:-999999}" -lt 100000 ]
check "a 100 MB file to 20 at once: whole, the server's peak under 100 MB" $? "sizes $got, peak ${peak:-?} kB"
echo "the server's peak: ${peak:-?} kB"

# One connection that sends requests ahead for 3 s and never reads: the server reads only a few
# ahead, so its memory stays as it was.
sent=$(python3 -c '
import socket, sys, time
s = socket.socket()
s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
s.connect(("127.0.0.1", int(sys.argv[1])))
s.setblocking(False)
ask = b"GET /film.bin HTTP/1.1\r\nHost: x\r\n\r\n" * 1000
sent, end = 0, time.monotonic() + 3
while time.monotonic() < end and sent < 20000000:
    try:
        sent += s.send(ask)
    except BlockingIOError:
        time.sleep(0.01)
time.sleep(0.5)
print(sent)' "$bigport")
peak=$(awk '/^VmHWM:/ {print $2}' "/proc/${pids[-1]}/status")
[ "${peak:-999999}" -lt 100000 ]
check "requests sent ahead for 3 s, never read: the server's peak under 100 MB" $? "$sent bytes sent, peak ${peak:-?} kB"
rm -f "$big/film.bin"

# etag FILE: the validator the server gives for a file.
etag() { curl -s -D - -o /dev/null "$base/$1" | tr -d '\r' | sed -n 's/^etag: //Ip'; }
# refetch FILE TAG: the status and body of a browser's revalidation of FILE.
refetch() {
  curl -s -H "If-None-Match: $2" -H "If-Modified-Since: $(date -u -R)" -w '\n%{http_code}' "$base/$1"
}

old=$(etag index.html)
got=$(refetch index.html "$old" | tail -1)
[ "$got" = 304 ]
check "an unchanged file is not sent again" $? "$got"

# A new version copied in with times older than the one the pupils have.
echo '<!doctype html><title>v2</title>' >"$site/index.html"
touch -d '2001-01-01 00:00' "$site/index.html"
got=$(refetch index.html "$old")
[ "$(tail -1 <<<"$got")" = 200 ] && grep -q '<title>v2</title>' <<<"$got"
check "a new version with older times is served" $? "$got"

# Of the same size, with the very times of the old one (rsync -t of an edit).
old=$(etag style.css)
cp -p "$site/style.css" "$work/times"
printf 'new' | dd of="$site/style.css" bs=1 seek=0 conv=notrunc status=none
touch -r "$work/times" "$site/style.css"
got=$(curl -s -H "If-None-Match: $old" -o "$work/got.css" -w '%{http_code}' "$base/style.css")
[ "$got" = 200 ] && cmp -s "$work/got.css" "$site/style.css"
check "an edit that keeps size and times is served" $? "$got"

# An old version put back: the pupils' copy is the newer one, and it is replaced too.
new=$(etag page.js)
head -c 10755 /dev/urandom >"$site/page.js"
touch -d '1999-12-31' "$site/page.js"
got=$(curl -s -H "If-None-Match: $new" -o "$work/got.js" -w '%{http_code}' "$base/page.js")
[ "$got" = 200 ] && cmp -s "$work/got.js" "$site/page.js"
check "a version put back is served" $? "$got"

finish
