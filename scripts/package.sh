#!/usr/bin/env bash
# Builds the Debian packages with Debian's own tooling and leaves the .deb files in dist/.
# The build runs in a copy of the tree under build-package/ (dpkg-buildpackage writes its
# results beside the source folder), so the working tree stays clean.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
WORK=${PACKAGE_WORK_DIR:-$ROOT/build-package}

BUILD_PACKAGES=(dpkg-dev debhelper fakeroot lintian desktop-file-utils appstream ccache)
missing=()
for p in "${BUILD_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
# The build dependencies as debian/control names them.
DEBIAN_FRONTEND=noninteractive $SUDO apt-get build-dep -y -q --no-install-recommends "$ROOT" >/dev/null

rm -rf "$WORK"
mkdir -p "$WORK/src"
tar -C "$ROOT" --exclude=./.git --exclude='./build*' --exclude=./dist --exclude=./out -cf - . | tar -C "$WORK/src" -xf -

export CCACHE_DIR=${CCACHE_DIR:-$HOME/.ccache}
export CCACHE_BASEDIR=$WORK/src CCACHE_NOHASHDIR=1
# Debug symbol packages are not wanted here, and the tests run in the project's own checks.
export DEB_BUILD_OPTIONS="noddebs nocheck parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}"
(cd "$WORK/src" && dpkg-buildpackage -b -us -uc)

mkdir -p "$ROOT/dist"
rm -f "$ROOT"/dist/*.deb
cp "$WORK"/*.deb "$ROOT/dist/"

# The checks a distribution would make.
status=0
for d in "$WORK"/src/debian/tmp/usr/share/applications/*.desktop; do
  desktop-file-validate "$d" || status=1
done
for m in "$WORK"/src/debian/tmp/usr/share/metainfo/*.xml; do
  appstreamcli validate --no-net "$m" >/dev/null || { appstreamcli validate --no-net "$m"; status=1; }
done
echo "lintian:"
lintian --display-info "$WORK"/*.changes || status=1
ls -l "$ROOT"/dist/*.deb
exit $status
