#!/usr/bin/env bash
# Sets up, builds and installs the program folder, records it as RootDir the way
# an installer would, and starts the program.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
prefix="${SVOD_PROGRAM_DIR:-$HOME/.local/share/Kverno/Svod_6X}"
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DSVOD_TESTS=OFF -DCMAKE_INSTALL_PREFIX="$prefix"
cmake --build "$here/build/release"
cmake --install "$here/build/release"
"$here/build/release/svod-set-root-dir" "$prefix"
cd "$prefix"
exec "$prefix/Svod_6X" "$@"
