#!/usr/bin/env bash
# Time and peak memory of long key scripts (--keys-file of ENTER tokens, headless, --png of
# the last screen): each size once, in a process of its own.
# Usage: bench/long_scripts.sh [path/to/kaitentai]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/kaitentai}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '| ENTER tokens | seconds | peak memory (MB) | microseconds a token |\n'
printf '|---:|---:|---:|---:|\n'
for n in 100000 1000000 3000000; do
  head -n "$n" <(yes ENTER) >"$work/keys"
  python3 - "$bin" "$work" "$n" <<'PY'
import resource, subprocess, sys, time
bin, work, n = sys.argv[1], sys.argv[2], int(sys.argv[3])
start = time.monotonic()
subprocess.run([bin, "--headless", "--keys-file", work + "/keys", "--png", work + "/p.png"],
               check=True)
took = time.monotonic() - start
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
print(f"| {n:,} | {took:.2f} | {peak:.0f} | {took / n * 1e6:.2f} |")
PY
done
