#!/usr/bin/env bash
# Checks the sources' formatting first (it takes a second), then builds and
# runs every test twice: a normal build, then one with AddressSanitizer and
# UndefinedBehaviorSanitizer. Exits non-zero on any failure.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
"$here/scripts/check-format.sh"
jobs=$(nproc)
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

run_suite() {
  local dir=$1; shift
  cmake -S "$here" -B "$dir" -G Ninja -DSVOD_WERROR=$werror "$@"
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 600)
}

export QT_QPA_PLATFORM=offscreen
run_suite "$here/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Qt and fontconfig keep caches for the life of the process; leaks are not the point here.
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite "$here/build/asan" -DCMAKE_BUILD_TYPE=Debug -DSVOD_SANITIZE=ON

if [ -x "$here/scripts/fuzz.sh" ]; then
  "$here/scripts/fuzz.sh"
fi
