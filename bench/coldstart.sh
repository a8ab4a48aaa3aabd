#!/usr/bin/env bash
# Times cold starts of the program with a 31-day, a 1-year and a 5-year hourly
# LastRep.rpt (the longer two of every model family) against a minimal Qt
# window (menu bar, status text), run in turns, and prints the medians of wall
# time and peak memory and their ratios.
# Both programs end once their event loop is idle after their first paint
# (SVOD_QUIT_AFTER_REPORT_PAINT), so a paint the first one leaves queued counts.
# Usage: bench/coldstart.sh [ROUNDS]; builds the release benchmarks first.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-15}
build="$here/build/bench"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSVOD_BENCH=ON -DSVOD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target Svod_6X svod-bench-minimal-window svod-bench-make-report >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export SVOD_QUIT_AFTER_REPORT_PAINT=1
mkdir -p "$XDG_CONFIG_HOME/Kverno" "$work/root"
printf '[General]\nRootDir=%s\nStartMessage=0\n' "$work/root" >"$XDG_CONFIG_HOME/Kverno/Svod_6X.conf"

models="ENRI60 ENRI62 ENRI63M ENRI61M ENRI61MPlus"
cases="744:ENRI60"
for records in 8760 43800; do
  for model in $models; do cases="$cases $records:$model"; done
done
for case in $cases; do
  records=${case%%:*} model=${case#*:}
  "$build/bench/svod-bench-make-report" "$work/root/LastRep.rpt" "$records" "$model"
  python3 - "$rounds" "$records $model" "$work/root/LastRep.rpt" \
    "$build/bench/svod-bench-minimal-window" "$build/Svod_6X" <<'PY'
import os, statistics, sys, time
rounds, records, report, minimal, program = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5]

def run(path):
    start = time.perf_counter()
    pid = os.posix_spawn(path, [path], os.environ, file_actions=[
        (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)])
    _, status, usage = os.wait4(pid, 0)
    if status != 0:
        sys.exit(f"{path} ended with status {status}")
    return time.perf_counter() - start, usage.ru_maxrss / 1024.0  # s, MiB

times = {minimal: [], program: []}
memory = {minimal: [], program: []}
for _ in range(rounds):
    for path in (minimal, program):
        seconds, mib = run(path)
        times[path].append(seconds)
        memory[path].append(mib)
archive = os.path.getsize(report) / 2**20
window_s, program_s = statistics.median(times[minimal]), statistics.median(times[program])
window_m, program_m = statistics.median(memory[minimal]), statistics.median(memory[program])
print(f"{records} records ({archive:.1f} MiB): start {program_s*1000:.0f} ms vs window "
      f"{window_s*1000:.0f} ms = {program_s/window_s:.2f}x; peak {program_m:.1f} MiB vs window "
      f"{window_m:.1f} MiB: (peak - window) / file = {(program_m - window_m)/archive:.2f}")
PY
done
