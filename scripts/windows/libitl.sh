#!/usr/bin/env bash
# Cross-builds libitl from Debian 12's source for x86_64-w64-mingw32, static, laid out as Debian's
# libitl-dev (include/itl/*.h, lib/libitl.a), and prints its prefix on the last line.
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$HERE/debsrc.sh"

have=$(newest "$WINQT_CACHE/libitl-*-mingw/lib/libitl.a")
if [ -n "$have" ]; then dirname "$(dirname "$have")"; exit 0; fi

DL=$WINQT_CACHE/downloads
# Only the upstream tarball downloads here (the Debian part is missing on the mirror): its patches
# make a shared library and move the headers to include/itl, which is done below instead. apt
# checks what is already there, and without a network a tarball fetched before still does.
debsrc_source "$DL" libitl || true
orig=$(newest "$DL/libitl_*.orig.tar.*")
[ -n "$orig" ] || { echo "libitl: no source tarball in $DL" >&2; exit 1; }
v=${orig##*/libitl_}; v=${v%%.orig.tar.*}
PREFIX=$WINQT_CACHE/libitl-$v-mingw

W=$WINQT_CACHE/libitl-build
own_dir "$W"
rm -rf "${W:?}"/* && mkdir -p "$W/src" "$W/stage/include/itl" "$W/stage/lib"
tar -C "$W/src" --strip-components=1 -xf "$orig"
{ nice -n 10 cmake -S "$W/src" -B "$W/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$HERE/../../cmake/toolchain-mingw64.cmake" &&
    nice -n 10 cmake --build "$W/build" --target itl; } > "$W/build.log" 2>&1 || { tail -n 30 "$W/build.log" >&2; exit 1; }
cp "$W"/src/prayertime/{prayer,astro}.h "$W/src/hijri/hijri.h" "$W/stage/include/itl/"
cp "$W/build/libitl.a" "$W/stage/lib/"
# Moved in whole, so that an interrupted build never passes for the library.
$SUDO rm -rf "$PREFIX"
$SUDO mv "$W/stage" "$PREFIX"
rm -rf "$W"
echo "$PREFIX"
