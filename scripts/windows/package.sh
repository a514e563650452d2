#!/bin/bash
# scripts/windows/package.sh STAGE OUTDIR VERSION
# From the staged program folders STAGE/{Nudgewell,Quran,adhkar} (the cross build's install) makes
#   OUTDIR/ArabicDesktopSuite-VERSION-Setup.exe     the installer (packaging/windows/installer.nsi)
#   OUTDIR/ArabicDesktopSuite-VERSION-portable.zip  the three folders as they are, to run anywhere
# ICON=<file.ico> gives the installer its icon; without it the icon is taken from the staged
# Nudgewell.exe when icoutils is there.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 STAGE OUTDIR VERSION" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
nsi=$here/../../packaging/windows/installer.nsi
stage=$(realpath "$1")
mkdir -p "$2"
out=$(realpath "$2")
version=$3
base=$out/ArabicDesktopSuite-$version
# Arabic file names must reach makensis and zip as UTF-8 whatever the caller's locale.
export LC_ALL=C.UTF-8

for d in Nudgewell Quran adhkar; do
  [ -d "$stage/$d" ] || { echo "package.sh: no $stage/$d" >&2; exit 1; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
icon=${ICON:-}
if [ -z "$icon" ] && command -v wrestool >/dev/null &&
   wrestool -x -t 14 "$stage/Nudgewell/Nudgewell.exe" > "$tmp/icon.ico" 2>/dev/null && [ -s "$tmp/icon.ico" ]; then
  icon=$tmp/icon.ico
fi

makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$base-Setup.exe" \
  ${icon:+-DICON="$icon"} "$nsi"

# Python's zipfile flags every non-ASCII name as UTF-8, which Windows honours; Info-ZIP's zip
# leaves the flag off and الأذكار.exe would unpack garbled. The marker belongs to an installed
# copy only: a portable one keeps its data beside it.
rm -f "$base-portable.zip"
python3 - "$stage" "$base-portable.zip" <<'PY'
import os, sys, zipfile
stage, out = sys.argv[1:]
with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for top in ("Nudgewell", "Quran", "adhkar"):
        for root, dirs, files in os.walk(os.path.join(stage, top)):
            dirs.sort()
            rel = os.path.relpath(root, stage)
            z.write(root, rel)  # keeps empty folders such as nudgewell/upd
            for f in sorted(files):
                if (rel, f) != ("Nudgewell", "installed"):
                    z.write(os.path.join(root, f), os.path.join(rel, f))
PY

for f in "$base-Setup.exe" "$base-portable.zip"; do
  echo "$(basename "$f"): $(stat -c %s "$f") bytes ($(du -h "$f" | cut -f1))"
done
