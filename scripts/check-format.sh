#!/usr/bin/env bash
# Fails when a tracked C or C++ source of the project drifts from the
# project's .clang-format, and names the files and the command that fixes them.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
style="file:$here/.clang-format"

# Every source is the project's own (the stand-ins of the outside libraries
# too); what the build generates lives in build/, which git does not track.
sources=()
while IFS= read -r -d '' file; do
  if [ -f "$file" ]; then sources+=("$file"); fi
done < <(git ls-files -z -- '*.cpp' '*.h' '*.c')
if [ ${#sources[@]} -eq 0 ]; then
  echo "Formatting: git lists no sources here; run this in a git checkout of the project" >&2
  exit 1
fi

# One run over all of them: each violation is reported as "file:line:col: ...".
rc=0
report=$(clang-format --style="$style" --dry-run --Werror "${sources[@]}" 2>&1) || rc=$?
mapfile -t drifting < <(printf '%s\n' "$report" |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ ${#drifting[@]} -gt 0 ]; then
  echo "Formatting: ${#drifting[@]} file(s) drift from .clang-format: ${drifting[*]}" >&2
  echo "Fix them with: cd $here && clang-format -i ${drifting[*]}" >&2
  exit 1
fi
if [ "$rc" -ne 0 ]; then
  # clang-format failed in another way (missing, or an unreadable style file).
  printf '%s\n' "$report" >&2
  exit "$rc"
fi
echo "Formatting: ${#sources[@]} files as .clang-format has them"
