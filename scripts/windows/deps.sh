#!/usr/bin/env bash
# Installs the Debian 12 packages that the Windows cross-build, its packaging and its tests under
# Wine need (only the missing ones), with the host's own (host Qt is Qt's host tools). Wine plays
# the adhan's MP3 and WAV through GStreamer's plugins, which it only recommends.
set -euo pipefail
exec "$(dirname "${BASH_SOURCE[0]}")/../deps.sh" \
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools \
  nsis zip unzip ccache icoutils x11-utils \
  wine wine64 trayer xdotool xclip imagemagick \
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good \
  tcl perl patch make gcc xz-utils  # Qt from source (qt.sh): SQLite amalgamation, patches
