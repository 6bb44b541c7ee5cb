# The WebKit engine for a test or a benchmark: MiniBrowser under WebKitWebDriver on a private X
# server, each with a home of its own. Sourced after browser_tools.bash (for skip); sets $mini,
# the MiniBrowser to ask for, and $port, where the driver listens on loopback. Ends them on exit.

driver=$(command -v WebKitWebDriver || true)
[ -n "$driver" ] || skip "WebKitWebDriver is not installed (package webkit2gtk-driver; ./test installs it)"
mini=
for m in /usr/lib/*/webkit2gtk-4.1/MiniBrowser /usr/libexec/webkit2gtk-4.1/MiniBrowser; do
  [ -x "$m" ] && mini=$m && break
done
[ -n "$mini" ] || skip "no MiniBrowser of webkit2gtk-4.1 (package libwebkit2gtk-4.1-0)"
command -v Xvfb >/dev/null || skip "Xvfb is not installed (package xvfb)"

tmp=$(mktemp -d)
xpid=''
dpid=''
# The driver runs in a process group of its own: its browser and web processes are not our
# children, and would go on writing caches into the home being removed.
end_driver() {
  [ -n "$dpid" ] || return 0
  kill -- "-$dpid" 2>/dev/null || true
  for _ in $(seq 100); do
    kill -0 -- "-$dpid" 2>/dev/null || break
    sleep 0.05
  done
  kill -KILL -- "-$dpid" 2>/dev/null || true
}
cleanup() {
  end_driver
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  wait 2>/dev/null
  for _ in 1 2 3 4 5; do
    rm -rf "$tmp" 2>/dev/null && return 0
    sleep 0.2
  done
  rm -rf "$tmp"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xpid=$!
for _ in $(seq 100); do
  [ -s "$tmp/display" ] && break
  sleep 0.05
done
[ -s "$tmp/display" ] || { echo "Xvfb did not come up: $(tail -1 "$tmp/xvfb.log")"; exit 1; }
DISPLAY=":$(head -1 "$tmp/display")"
export DISPLAY

# Nothing of this machine's user: the browser's settings, caches and storage start empty.
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config XDG_CACHE_HOME=$tmp/home/.cache \
  XDG_DATA_HOME=$tmp/home/.local/share XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# A free port on loopback, asked of the system; the driver gets three tries should another
# process take it first.
for _ in 1 2 3; do
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
  setsid "$driver" --port="$port" --host=127.0.0.1 >"$tmp/driver.log" 2>&1 &
  dpid=$!
  for _ in $(seq 100); do
    curl -s "http://127.0.0.1:$port/status" >/dev/null 2>&1 && break
    sleep 0.05
  done
  curl -s "http://127.0.0.1:$port/status" >/dev/null 2>&1 && break
  end_driver
  dpid=
done
[ -n "$dpid" ] || { echo "WebKitWebDriver did not start: $(tail -3 "$tmp/driver.log")"; exit 1; }

