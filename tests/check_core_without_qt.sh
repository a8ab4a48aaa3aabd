#!/usr/bin/env bash
# The core folders must build without Qt: only files under a qt/ subfolder may include it.
set -u
cd "$1" || exit 2
found=$(find platform state app report view export link plugins outside fuzz -path '*/qt/*' -prune -o \
        \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) -print 2>/dev/null |
        xargs grep -lE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]Q[A-Za-z]*(/|>|")' 2>/dev/null)
if [ -n "$found" ]; then
  echo "Qt included outside qt/ folders:"
  echo "$found"
  exit 1
fi
echo "core is free of Qt"
