#!/usr/bin/env bash
# Builds the key-stream fuzzer with clang in build-fuzz/ and runs it for SECONDS (default 60)
# from the seed scripts and the inputs kept in tests/fuzz-regressions/, on half the cores;
# prints the figures and fails on any crash or broken invariant.
#   fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
dir=build-fuzz
jobs=$(nproc)
workers=$((jobs / 2))
[ "$workers" -ge 1 ] || workers=1
[ "$workers" -le 8 ] || workers=8

CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAITENTAI_FUZZ=ON \
  -DKAITENTAI_TESTS=OFF -DKAITENTAI_WINDOW=OFF >/dev/null
cmake --build "$dir" -j"$jobs" --target kaitentai_fuzz kaitentai_fuzz_seed_encode >/dev/null

rm -rf "$dir/seeds" "$dir/corpus" "$dir/crashes"
mkdir -p "$dir/seeds" "$dir/corpus" "$dir/crashes"
"$dir/fuzz/kaitentai_fuzz_seed_encode" "$dir/seeds" tests/fuzz-corpus/*.keys
find tests/fuzz-regressions -type f ! -name '*.md' -exec cp {} "$dir/seeds/" \;

log="$dir/fuzz.log"
status=0
"$dir/fuzz/kaitentai_fuzz" -fork="$workers" -max_total_time="$seconds" -timeout=10 \
  -artifact_prefix="$dir/crashes/" "$dir/corpus" "$dir/seeds" >"$log" 2>&1 || status=$?
crashes=$(find "$dir/crashes" -type f | wc -l)
execs=$(grep -o '^#[0-9]*' "$log" | tail -n 1 | tr -d '#')

# The edges the corpus reaches, counted by loading it once in a single process.
"$dir/fuzz/kaitentai_fuzz" -runs=0 "$dir/corpus" "$dir/seeds" >"$dir/coverage.log" 2>&1 || status=1
cov=$(grep -o 'INITED cov: [0-9]*' "$dir/coverage.log" | grep -o '[0-9]*$' || true)
edges=$(sed -n 's/.*Loaded 1 modules *(\([0-9]*\) inline 8-bit counters.*/\1/p' "$dir/coverage.log" | head -n 1)
corpus=$(find "$dir/corpus" -type f | wc -l)
echo "fuzz: ${seconds}s on ${workers} workers, ${execs:-0} executions, coverage ${cov:-?} of ${edges:-?} edges, corpus ${corpus}, crashes ${crashes}"
if [ "$status" -ne 0 ] || [ "$crashes" -ne 0 ]; then
  grep -h -E 'invariant broken|ERROR|SUMMARY' "$log" "$dir"/fuzz-*.log 2>/dev/null | head -n 20 || true
  echo "fuzz: failed (see $log); keep each input of $dir/crashes/ in tests/fuzz-regressions/" >&2
  exit 1
fi
