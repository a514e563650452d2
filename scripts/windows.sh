#!/usr/bin/env bash
# scripts/windows.sh [--test] — cross-builds the suite for 64-bit Windows on Debian 12 and
# leaves in dist/windows/ the installer (*-Setup.exe) and the portable zip (*-portable.zip).
# --test also runs the Windows build's tests under Wine (scripts/windows/test.sh).
#
# Qt for Windows comes from the cache /opt/winqt, else from ../shared/windows/, else it is built
# from Debian's sources (about 67 minutes, once: scripts/windows/qt.sh). libitl is cross-built
# from Debian's source into the same cache (seconds). The build-time tools run on this machine
# (build-win/host); the programs are cross-built in build-win/cross and laid out in
# build-win/stage.
set -euo pipefail
cd "$(dirname "$0")/.."
test=0
[ "${1:-}" = --test ] && test=1

scripts/windows/deps.sh
qt=$(scripts/windows/qt.sh | tail -n 1)
itl=$(scripts/windows/libitl.sh | tail -n 1)
B=${WIN_BUILD_DIR:-build-win}
launcher=()
# Paths relative to the tree, so a fresh clone elsewhere (CI) finds what an earlier build cached.
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache) && export CCACHE_BASEDIR=$PWD

echo "== $(date +%T) build-time tools (native)"
cmake -S . -B "$B/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUITE_BUILD_TESTS=OFF \
  -DSUITE_BUILD_GALLERY=OFF -DSUITE_BUILD_BENCH=OFF "${launcher[@]}" > /dev/null
cmake --build "$B/host" -j "$(nproc)" --target city_db hijri_table icon_png phrasedb qurandb svg_png verse_expand

echo "== $(date +%T) the programs (Windows)"
tests=OFF
[ $test = 1 ] && tests=ON
"$qt/bin/qt-cmake" -S . -B "$B/cross" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/toolchain-mingw64.cmake" \
  -DSUITE_HOST_TOOLS="$PWD/$B/host/SuiteHostTools.cmake" -DITL_ROOT="$itl" \
  -DSUITE_BUILD_GALLERY=OFF -DSUITE_BUILD_BENCH=OFF -DSUITE_BUILD_TESTS=$tests \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/scripts/windows/wine-run.sh" "${launcher[@]}" > /dev/null
cmake --build "$B/cross" -j "$(nproc)"

echo "== $(date +%T) packages"
rm -rf "$B/stage"
cmake --install "$B/cross" --component windows --prefix "$B/stage" > /dev/null
# Debug information would more than double the download.
find "$B/stage" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
version=$(sed -n 's/^project([^)]*VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
rm -rf dist/windows
scripts/windows/package.sh "$B/stage" dist/windows "$version"

[ $test = 1 ] && scripts/windows/test.sh "$B" "dist/windows"
echo "== $(date +%T) done: $(ls dist/windows | tr '\n' ' ')"
