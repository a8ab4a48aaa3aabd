#!/usr/bin/env bash
# Runs one fuzz target for longer by hand:
#   scripts/fuzz-one.sh <name> [seconds] [libFuzzer options...]
# <name> is the target with or without its fuzz_ prefix (scripts/fuzz-one.sh
# without arguments lists them); seconds default to 600. The inputs it finds
# are kept in build/fuzz/grown/<name>/, so a later run goes on from them.
set -euo pipefail
source "$(dirname "$0")/fuzz-common.sh"

build_fuzz_targets
if [ $# -eq 0 ]; then
  printf '%s\n' "${fuzz_targets[@]}"
  exit 0
fi
target=fuzz_${1#fuzz_}
seconds=${2:-600}
shift $(($# >= 2 ? 2 : 1))
if ! printf '%s\n' "${fuzz_targets[@]}" | grep -qx "$target"; then
  echo "no such fuzz target: $target" >&2
  exit 2
fi
run_fuzz_target "$target" "$seconds" "$build/grown/${target#fuzz_}" "$@"
