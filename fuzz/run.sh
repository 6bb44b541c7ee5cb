#!/usr/bin/env bash
# Builds the two fuzzers with clang in build-fuzz/ and runs them side by side for SECONDS
# (default 60) on half the cores: the key-stream fuzzer from the seed scripts and the inputs
# kept in tests/fuzz-regressions/, the inputs fuzzer (scripts, command lines, outputs) from
# tests/fuzz-inputs/. Each keeps its corpus in build-fuzz/ from one run to the next. Prints
# the figures and fails on any crash or broken rule.
#   fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
dir=$PWD/build-fuzz
jobs=$(nproc)
workers=$((jobs / 2))
[ "$workers" -ge 2 ] || workers=2
[ "$workers" -le 8 ] || workers=8
# A script or a command line takes microseconds and the whole program seconds: the inputs
# fuzzer needs far fewer workers for as deep a search.
input_workers=$(((workers + 3) / 4))
key_workers=$((workers - input_workers))

CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAITENTAI_FUZZ=ON \
  -DKAITENTAI_TESTS=OFF -DKAITENTAI_WINDOW=OFF >/dev/null
cmake --build "$dir" -j"$jobs" --target kaitentai_fuzz kaitentai_fuzz_inputs \
  kaitentai_fuzz_seed_encode >/dev/null

rm -rf "$dir/seeds" "$dir/crashes" "$dir/crashes-inputs"
mkdir -p "$dir/seeds" "$dir/corpus" "$dir/crashes" "$dir/corpus-inputs" "$dir/crashes-inputs"
"$dir/fuzz/kaitentai_fuzz_seed_encode" "$dir/seeds" tests/fuzz-corpus/*.keys
find tests/fuzz-regressions -type f ! -name '*.md' -exec cp {} "$dir/seeds/" \;

# fuzz NAME BINARY WORKERS CORPUS CRASHES SEEDS: runs one fuzzer, then loads its corpus once in
# a single process to count the edges it reaches; prints one line of figures. The paths are
# relative to build-fuzz/: libFuzzer starts its forks through a shell with the paths unquoted,
# and the clone may sit under a folder with spaces.
fuzz() {
  local name=$1 n=$3 status=0
  local bin=$dir/$2 corpus=$dir/$4 crashes=$dir/$5 seeds=$dir/$6
  local log="$dir/$name.log"
  # Each fork's log is named for its worker: keep them apart from the other fuzzer's.
  (cd "$dir" && mkdir -p "logs-$name" && cd "logs-$name" &&
    "../$2" -fork="$n" -max_total_time="$seconds" -timeout=10 -artifact_prefix="../$5/" \
      "../$4" "../$6" >"$log" 2>&1) || status=$?
  local found execs cov edges size
  found=$(find "$crashes" -type f | wc -l)
  execs=$(grep -o '^#[0-9]*' "$log" | tail -n 1 | tr -d '#')
  "$bin" -runs=0 "$corpus" "$seeds" >"$dir/$name-coverage.log" 2>&1 || status=1
  cov=$(grep -o 'INITED cov: [0-9]*' "$dir/$name-coverage.log" | grep -o '[0-9]*$' || true)
  edges=$(sed -n 's/.*Loaded 1 modules *(\([0-9]*\) inline 8-bit counters.*/\1/p' \
    "$dir/$name-coverage.log" | head -n 1)
  size=$(find "$corpus" -type f | wc -l)
  echo "fuzz $name: ${seconds}s on ${n} workers, ${execs:-0} executions, coverage ${cov:-?} of" \
    "${edges:-?} edges, corpus ${size}, crashes ${found}"
  if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
    grep -h -E 'invariant broken|rule broken|ERROR|SUMMARY' "$log" "$dir/logs-$name"/*.log \
      2>/dev/null | head -n 20 || true
    echo "fuzz $name: failed (see $log); keep each input of $crashes/ as a regression" >&2
    return 1
  fi
}

fuzz keys fuzz/kaitentai_fuzz "$key_workers" corpus crashes seeds >"$dir/keys.summary" 2>&1 &
keys=$!
rm -rf "$dir/seeds-inputs"
cp -r tests/fuzz-inputs "$dir/seeds-inputs"
fuzz inputs fuzz/kaitentai_fuzz_inputs "$input_workers" corpus-inputs crashes-inputs seeds-inputs \
  >"$dir/inputs.summary" 2>&1 &
inputs=$!
status=0
wait "$keys" || status=1
wait "$inputs" || status=1
cat "$dir/keys.summary" "$dir/inputs.summary"
exit "$status"
