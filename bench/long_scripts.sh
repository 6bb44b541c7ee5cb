#!/usr/bin/env bash
# Time and peak memory of long key scripts (--keys-file of ENTER tokens, headless, --png of
# the last screen): each size several times, each run in a process of its own, the median time
# and the highest peak shown; then the instructions a token costs under callgrind, which a busy
# machine does not change.
# Usage: bench/long_scripts.sh [path/to/kaitentai]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/kaitentai}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '| ENTER tokens | runs | seconds (median) | fastest–slowest | peak memory (MB) | microseconds a token |\n'
printf '|---:|---:|---:|---:|---:|---:|\n'
for size in 100000:5 1000000:5 3000000:3; do
  n=${size%:*}
  head -n "$n" <(yes ENTER) >"$work/keys"
  python3 - "$bin" "$work" "$n" "${size#*:}" <<'PY'
import resource, statistics, subprocess, sys, time
bin, work, n, runs = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
took = []
for _ in range(runs):
    start = time.monotonic()
    subprocess.run([bin, "--headless", "--keys-file", work + "/keys", "--png", work + "/p.png"],
                   check=True)
    took.append(time.monotonic() - start)
# The largest peak of any run so far; each run reads the same script, so it is each run's.
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
mid = statistics.median(took)
print(f"| {n:,} | {runs} | {mid:.2f} | {min(took):.2f}–{max(took):.2f} | {peak:.0f} "
      f"| {mid / n * 1e6:.2f} |")
PY
done

if ! command -v valgrind >/dev/null; then
  echo "instructions a token: valgrind is not installed here"
  exit 0
fi
ir() { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 | awk '/Collected/ {print $4}'; }
n=100000
head -n "$n" <(yes ENTER) >"$work/keys"
# Beyond what the process costs up to its first wait for a key.
start=$(ir "$bin" --headless --keys "" --png "$work/p.png")
all=$(ir "$bin" --headless --keys-file "$work/keys" --png "$work/p.png")
awk -v a="$all" -v s="$start" -v n="$n" \
  'BEGIN { printf "instructions a token (callgrind, %d tokens, beyond the start): %.0f\n", n, (a - s) / n }'
