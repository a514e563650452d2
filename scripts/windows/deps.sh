#!/usr/bin/env bash
# Installs the Debian 12 packages that the Windows cross-build, its packaging and its tests under Wine
# need (only the missing ones), after the host's own (scripts/deps.sh: host Qt is Qt's host tools).
set -euo pipefail
"$(dirname "${BASH_SOURCE[0]}")/../deps.sh"
PACKAGES=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools cmake ninja-build
  nsis zip unzip
  wine wine64 xvfb xauth openbox trayer xdotool imagemagick
  fonts-hosny-amiri fonts-noto-core qt6-translations-l10n
  tcl perl patch make gcc xz-utils  # Qt from source (qt.sh): SQLite amalgamation, patches
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
