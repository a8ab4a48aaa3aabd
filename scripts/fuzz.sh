#!/usr/bin/env bash
# Builds the plug-in fuzz target with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in its own build folder and runs it on the seed
# corpus for a bounded time (SVOD_FUZZ_SECONDS, default 60). Exits non-zero
# when the fuzzer finds a crash, a leak, undefined behaviour or a timeout.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build/fuzz"
seconds=${SVOD_FUZZ_SECONDS:-60}
jobs=${SVOD_JOBS:-$(nproc)}

CC=clang CXX=clang++ cmake -S "$here/plugins" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSVOD_FUZZ=ON >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_unpack_answer

# New inputs go to a scratch folder; the committed seeds stay as they are.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build/artifacts"
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  "$build/fuzz/fuzz_unpack_answer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$build/artifacts/" -print_final_stats=1 \
  "$scratch" "$here/plugins/fuzz/corpus"
