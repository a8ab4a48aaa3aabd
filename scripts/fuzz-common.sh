# Shared by fuzz.sh and fuzz-one.sh: builds every libFuzzer target and finds
# each one's seeds. Sourced, not run.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$here/build/fuzz"
jobs=${SVOD_JOBS:-$(nproc)}

# Configures the whole project with clang and the fuzzer flags (the core,
# the plug-ins and the stand-ins instrumented) and builds every fuzz_*
# target it declares, whoever added it.
build_fuzz_targets() {
  # A folder left by the earlier plug-ins-only fuzz build has another source.
  if [ -f "$build/CMakeCache.txt" ] &&
     ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$here" "$build/CMakeCache.txt"; then
    rm -rf "$build"
  fi
  CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSVOD_FUZZ=ON -DSVOD_GUI=OFF -DSVOD_TESTS=OFF >/dev/null
  mapfile -t fuzz_targets < <(ninja -C "$build" -t targets all |
    sed -n 's/^\(fuzz_[A-Za-z0-9_]*\): phony$/\1/p' | sort -u)
  if [ ${#fuzz_targets[@]} -eq 0 ]; then
    echo "no fuzz targets found" >&2
    return 1
  fi
  if ! cmake --build "$build" -j "$jobs" --target "${fuzz_targets[@]}" >"$build/build.log" 2>&1; then
    tail -n 40 "$build/build.log" >&2
    return 1
  fi
}

# The built program of a target.
fuzz_binary() {
  find "$build" -type f -perm -u+x -name "$1" -print -quit
}

# The committed seed folder corpus/<name>/ of fuzz_<name>, wherever it lives.
fuzz_seeds() {
  find "$here" -path "$here/build" -prune -o -type d -path "*/corpus/${1#fuzz_}" -print -quit
}

# Runs one target for $2 seconds on its seeds, new inputs into folder $3;
# further arguments go to libFuzzer.
run_fuzz_target() {
  local target=$1 seconds=$2 grown=$3
  shift 3
  local binary seeds
  binary=$(fuzz_binary "$target")
  seeds=$(fuzz_seeds "$target")
  mkdir -p "$grown" "$build/artifacts/$target"
  [ -n "$seeds" ] || echo "warning: $target has no corpus/${target#fuzz_}/ seed folder" >&2
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=detect_leaks=1 \
    "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/artifacts/$target/" -print_final_stats=1 "$@" \
    "$grown" ${seeds:+"$seeds"}
}
