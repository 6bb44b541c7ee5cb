#!/usr/bin/env bash
# Builds the key-stream fuzzer with clang in build-fuzz/ and runs it for SECONDS (default 60)
# on the seed scripts and the kept corpus; prints the figures and fails on any crash.
#   fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
dir=build-fuzz
jobs=$(nproc)

CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAITENTAI_FUZZ=ON \
  -DKAITENTAI_TESTS=OFF -DKAITENTAI_WINDOW=OFF >/dev/null
cmake --build "$dir" -j"$jobs" --target kaitentai_fuzz kaitentai_fuzz_seed_encode

rm -rf "$dir/seeds" "$dir/crashes"
mkdir -p "$dir/seeds" "$dir/corpus" "$dir/crashes"
"$dir/fuzz/kaitentai_fuzz_seed_encode" "$dir/seeds" tests/fuzz-corpus/*.keys
find tests/fuzz-regressions -type f ! -name '*.md' -exec cp {} "$dir/seeds/" \;

log="$dir/fuzz.log"
status=0
"$dir/fuzz/kaitentai_fuzz" -max_total_time="$seconds" -print_final_stats=1 -timeout=60 \
  -artifact_prefix="$dir/crashes/" "$dir/corpus" "$dir/seeds" >"$log" 2>&1 || status=$?

execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1)
edges=$(sed -n 's/.*Loaded 1 modules *(\([0-9]*\) inline 8-bit counters.*/\1/p' "$log" | head -n 1)
corpus=$(find "$dir/corpus" -type f | wc -l)
crashes=$(find "$dir/crashes" -type f | wc -l)
echo "fuzz: ${seconds}s, ${execs:-0} executions, ${cov:-no coverage} (of ${edges:-?} edges), corpus ${corpus}, crashes ${crashes}"
if [ "$status" -ne 0 ] || [ "$crashes" -ne 0 ]; then
  grep -E 'invariant broken|ERROR|SUMMARY' "$log" | head -n 20 || true
  echo "fuzz: failed (see $log); keep each input of $dir/crashes/ in tests/fuzz-regressions/" >&2
  exit 1
fi
