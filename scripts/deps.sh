#!/usr/bin/env bash
# Installs what the build, the tests and the program need, when it is missing.
set -euo pipefail
# xdg-utils: the desktop launcher that Help opens the manual and the web site with.
packages=(g++ clang clang-format cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
          libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation2 libfontconfig-dev libfuzzer-14-dev
          libclang-rt-14-dev poppler-utils binutils locales-all qt6-translations-l10n
          xdg-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
