#!/usr/bin/env bash
# Installs the Debian 12 packages the suite needs to build, run and test (only the missing ones),
# and any further packages named as arguments.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 libqt6sql6-sqlite qt6-qpa-plugins libgl-dev
  qt6-translations-l10n
  fonts-noto-core fonts-hosny-amiri fonts-dejavu-core
  xvfb xauth sqlite3 libsqlite3-dev libx11-dev
  clang-14 libclang-rt-14-dev
  qt6-base-private-dev
  libitl-dev libgeonames-dev libicu-dev tzdata qt6-multimedia-dev libqt6multimedia6
  libxcb1-dev openbox xterm x11-xserver-utils dbus dconf-service dconf-gsettings-backend gsettings-desktop-schemas libglib2.0-bin
  dunst weston qt6-wayland dbus-bin
  "$@"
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
