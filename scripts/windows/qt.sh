#!/usr/bin/env bash
# Makes Qt 6.4.2 (qtbase) for x86_64-w64-mingw32 ready and prints its prefix on the last line.
# The first that is there wins: an installed Qt in the cache, the prebuilt archive from shared/windows
# (unpacked to /opt: its CMake files expect /opt/winqt), a build from Debian 12's own source packages.
# That build costs about 67 minutes on 2 cores and a 2.4 GB build folder (removed once installed);
# its configure about 70 s. `qt.sh prepare|configure` stops a build after that step.
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$HERE/debsrc.sh"
STOP=${1:-}
QTV=6.4.2
PREFIX=$WINQT_CACHE/qt-$QTV-mingw
ARCHIVE=${SUITE_SHARED_DIR:-$HERE/../../../shared/windows}/qtbase-$QTV-mingw-w64.tar.xz
OPT_PREFIX=/opt/winqt/qt-$QTV-mingw

is_qt() { [ -f "$1/lib/cmake/Qt6/Qt6Config.cmake" ] && [ -f "$1/bin/Qt6Core.dll" ]; }
# Prints the prefix, with Qt's own Arabic texts in the translations folder a Qt install has:
# the programs carry theirs beside them, the tests read them from Qt's. Debian's, same version.
finish() {
    local t=$1/translations S
    if [ ! -f "$t/qtbase_ar.qm" ] && [ -f /usr/share/qt6/translations/qtbase_ar.qm ]; then
        S=$(sudo_for "$1")
        $S mkdir -p "$t" && $S cp /usr/share/qt6/translations/qtbase_ar.qm "$t/"
    fi
    echo "$1"
    exit 0
}

if [ -z "$STOP" ] && is_qt "$PREFIX"; then finish "$PREFIX"; fi

if [ -z "$STOP" ] && [ -f "$ARCHIVE" ]; then
    if ! is_qt "$OPT_PREFIX"; then
        S=$(sudo_for /opt)
        # Unpacked aside and moved in, so that an interrupted unpack never passes for a Qt.
        t=$($S mktemp -d /opt/.winqt-unpack.XXXXXX)
        $S tar -C "$t" --no-same-owner -xJf "$ARCHIVE"
        $S mkdir -p /opt/winqt
        $S rm -rf "$OPT_PREFIX"
        $S mv -f "$t/winqt/toolchain-mingw64.cmake" /opt/winqt/
        $S mv "$t/winqt/qt-$QTV-mingw" "$OPT_PREFIX"
        $S rm -rf "$t"
    fi
    finish "$OPT_PREFIX"
fi

# --- build from source ---
DL=$WINQT_CACHE/downloads
W=$WINQT_CACHE/qt-build
SRC=$W/src/qtbase-everywhere-src-$QTV
BUILD=$W/build
own_dir "$DL" "$W"
ls "$DL"/qt6-base_$QTV+dfsg-*.debian.tar.xz >/dev/null 2>&1 || debsrc_source "$DL" qt6-base
ls "$DL"/sqlite3_*.debian.tar.xz >/dev/null 2>&1 || debsrc_source "$DL" sqlite3
ls "$DL"/libwine-dev_*.deb >/dev/null 2>&1 || debsrc_download "$DL" libwine-dev

if [ ! -f "$W/.prepared" ]; then
    echo "== $(date +%T) prepare" >&2
    rm -rf "$W/src" "$W/sqlite" "$W/wine" "$BUILD" && mkdir -p "$W/src"
    tar -C "$W/src" -xJf "$DL/qt6-base_$QTV+dfsg.orig.tar.xz"
    tar -C "$W/src" -xJf "$(newest "$DL/qt6-base_$QTV+dfsg-*.debian.tar.xz")"
    # Debian's series carries its security fixes; cross.patch is for Debian's own Linux cross-builds
    # (it would force androiddeployqt on).
    for p in $(grep -v -e '^#' -e '^$' "$W/src/debian/patches/series"); do
        [ "$p" = cross.patch ] || patch -d "$SRC" -p1 -s --no-backup-if-mismatch < "$W/src/debian/patches/$p"
    done

    # Debian removed src/3rdparty/sqlite: the amalgamation is made from its sqlite3 source (needs tclsh).
    sq=$(newest "$DL/sqlite3_*.orig.tar.xz")
    mkdir -p "$W/sqlite/src" "$W/sqlite/host"
    tar -C "$W/sqlite/src" --strip-components=1 -xJf "$sq"
    tar -C "$W/sqlite/src" -xJf "$(newest "$DL/sqlite3_*.debian.tar.xz")"
    for p in $(grep -v -e '^#' -e '^$' "$W/sqlite/src/debian/patches/series"); do
        patch -d "$W/sqlite/src" -p1 -s < "$W/sqlite/src/debian/patches/$p"
    done
    (cd "$W/sqlite/host" && nice -n 19 ../src/configure --disable-tcl > configure.log 2>&1 &&
        nice -n 19 make sqlite3.c > make.log 2>&1)
    mkdir -p "$SRC/src/3rdparty/sqlite"
    cp "$W/sqlite/host/sqlite3.c" "$W/sqlite/host/sqlite3.h" "$SRC/src/3rdparty/sqlite/"

    # Debian also removed src/3rdparty/wintab, which the qwindows plugin includes: Wine's headers,
    # behind a wrapper that gives them MinGW's WINELIB_NAME_AW and the API macro they expect.
    dpkg-deb -x "$(newest "$DL/libwine-dev_*.deb")" "$W/wine"
    mkdir -p "$SRC/src/3rdparty/wintab"
    cp "$W/wine/usr/include/wine/wine/windows/pktdef.h" "$SRC/src/3rdparty/wintab/"
    cp "$W/wine/usr/include/wine/wine/windows/wintab.h" "$SRC/src/3rdparty/wintab/wine_wintab.h"
    printf '%s\n' '#pragma once' '#include <windows.h>' '#include <_mingw_dxhelper.h>' \
        '#ifndef API' '#define API WINAPI' '#endif' '#include "wine_wintab.h"' > "$SRC/src/3rdparty/wintab/wintab.h"
    touch "$W/.prepared"
fi
[ "$STOP" = prepare ] && { echo "$SRC"; exit 0; }

# Qt keeps the toolchain's path in its own CMake files: a copy beside the prefix, not the work tree's.
$SUDO cp "$HERE/../../cmake/toolchain-mingw64.cmake" "$WINQT_CACHE/toolchain-mingw64.cmake"
if [ ! -f "$BUILD/build.ninja" ]; then
    echo "== $(date +%T) configure" >&2
    rm -rf "$BUILD" && mkdir -p "$BUILD"
    (cd "$BUILD" && nice -n 19 "$SRC/configure" -prefix "$PREFIX" -xplatform win32-g++ -qt-host-path /usr \
        -release -shared -nomake tests -nomake examples -no-dbus \
        -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype -sql-sqlite -qt-sqlite \
        -no-sql-odbc -no-sql-psql -no-sql-mysql -no-sql-ibase -no-sql-oci -no-sql-db2 \
        -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$WINQT_CACHE/toolchain-mingw64.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake > "$W/configure.log" 2>&1) ||
        { tail -n 40 "$W/configure.log" >&2; rm -f "$BUILD/build.ninja"; exit 1; }
fi
[ "$STOP" = configure ] && { echo "$BUILD"; exit 0; }

# Ninja resumes where an interrupted build stopped.
echo "== $(date +%T) build (about 67 minutes; log: $W/build.log)" >&2
nice -n 19 cmake --build "$BUILD" --parallel "${SUITE_JOBS:-2}" > "$W/build.log" 2>&1 ||
    { grep -E '^FAILED|error:' "$W/build.log" | head -n 20 >&2; exit 1; }
# Installed aside and moved in, so that an interrupted install never passes for a Qt.
rm -rf "$W/stage"
DESTDIR="$W/stage" cmake --install "$BUILD" > "$W/install.log" 2>&1
$SUDO rm -rf "$PREFIX"
$SUDO mv "$W/stage$PREFIX" "$PREFIX"
is_qt "$PREFIX"
rm -rf "$W"
finish "$PREFIX"
