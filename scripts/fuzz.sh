#!/usr/bin/env bash
# Builds the plug-in fuzz targets with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in their own build folder and runs each on its
# seed corpus for a bounded time (SVOD_FUZZ_SECONDS each, default 30). Exits
# non-zero when a fuzzer finds a crash, a leak, undefined behaviour or a timeout.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build/fuzz"
seconds=${SVOD_FUZZ_SECONDS:-30}
jobs=${SVOD_JOBS:-$(nproc)}

CC=clang CXX=clang++ cmake -S "$here/plugins" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSVOD_FUZZ=ON >/dev/null
# target and its seed folder
targets=(
  "fuzz_unpack_answer $here/plugins/fuzz/corpus"
  "fuzz_enri61m_unpack $here/plugins/fuzz/corpus/enri61m_unpack"
  "fuzz_enri61_unpack $here/plugins/fuzz/corpus/enri61_unpack"
  "fuzz_enri61m_plus_unpack $here/plugins/fuzz/corpus/enri61m_plus_unpack"
  "fuzz_enri63m_unpack $here/plugins/fuzz/corpus/enri63m_unpack"
  "fuzz_enri63_unpack $here/plugins/fuzz/corpus/enri63_unpack"
)
for entry in "${targets[@]}"; do
  cmake --build "$build" -j "$jobs" --target "${entry%% *}"
done

# New inputs go to a scratch folder; the committed seeds stay as they are.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build/artifacts"
for entry in "${targets[@]}"; do
  target=${entry%% *}
  mkdir -p "$scratch/$target"
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/artifacts/$target-" -print_final_stats=1 \
    "$scratch/$target" "${entry#* }"
done
