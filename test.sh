#!/usr/bin/env bash
# ./test.sh — installs what is missing, builds, runs every test; the exit code is the result.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh
cd "${BUILD_DIR:-build}"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
