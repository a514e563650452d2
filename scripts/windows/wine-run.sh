#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine with Qt and the compiler's runtime on its path:
# CMake's emulator for the Windows build's tests (CMAKE_CROSSCOMPILING_EMULATOR).
# SUITE_WINQT names Qt's prefix (default /opt/winqt/qt-6.4.2-mingw); WINEPREFIX is kept apart
# from the user's (default build-win/wine, made on first use).
set -euo pipefail
qt=${SUITE_WINQT:-/opt/winqt/qt-6.4.2-mingw}
gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
pthread_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
export WINEPREFIX=${WINEPREFIX:-$(cd "$(dirname "$0")/../.." && pwd)/build-win/wine}
export WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=${WINEDEBUG:--all}
export WINEPATH="$(winepath -w "$qt/bin" 2>/dev/null);$(winepath -w "$gcc_dir" 2>/dev/null);$(winepath -w "$pthread_dir" 2>/dev/null)"
export QT_PLUGIN_PATH=$(winepath -w "$qt/plugins" 2>/dev/null)
# Without a console of its own a test writes its report nowhere Wine shows: it goes to a file.
if [[ $(basename "$1") == test_*.exe ]]; then
  log=$(mktemp /tmp/qtest.XXXXXX)
  rc=0
  wine "$@" -o "$(winepath -w "$log"),txt" || rc=$?
  cat "$log"
  rm -f "$log"
  exit $rc
fi
exec wine "$@"
