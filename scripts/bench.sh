#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs each of them.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSVOD_BENCH=ON -DSVOD_TESTS=OFF
cmake --build "$here/build/bench" -j "$(nproc)"
for b in "$here"/build/bench/bench/bench_* "$here"/build/bench/plugins/bench_*; do
  if [ -f "$b" ] && [ -x "$b" ]; then "$b" "$@"; fi
done
