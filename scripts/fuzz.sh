#!/usr/bin/env bash
# Builds every libFuzzer target (program readers and plug-ins, clang with
# AddressSanitizer and UndefinedBehaviorSanitizer, in build/fuzz) and runs
# each on its seed corpus for SVOD_FUZZ_SECONDS (default 20) seconds,
# SVOD_FUZZ_PARALLEL (default 4) of them at a time.
# Exits non-zero when any target finds a crash, a leak, undefined behaviour,
# a broken check or a timeout; the input is kept in build/fuzz/artifacts/.
set -euo pipefail
source "$(dirname "$0")/fuzz-common.sh"
seconds=${SVOD_FUZZ_SECONDS:-20}

build_fuzz_targets
# New inputs go to a scratch folder; the committed seeds stay as they are.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A few targets at a time, so that the step stays short as targets are added.
parallel=${SVOD_FUZZ_PARALLEL:-4}
for target in "${fuzz_targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  ( rc=0
    run_fuzz_target "$target" "$seconds" "$scratch/$target" >"$scratch/$target.log" 2>&1 || rc=$?
    echo "$rc" >"$scratch/$target.rc" ) &
done
wait
failed=()
for target in "${fuzz_targets[@]}"; do
  echo "== $target ($seconds s)"
  if [ "$(cat "$scratch/$target.rc")" != 0 ]; then
    tail -n 60 "$scratch/$target.log"
    failed+=("$target")
  else
    grep -E '^stat::number_of_executed_units' "$scratch/$target.log" || true
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $build/artifacts/)" >&2
  exit 1
fi
echo "fuzzing found nothing in ${#fuzz_targets[@]} targets"
