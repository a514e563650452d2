#!/usr/bin/env bash
# Builds the programs, build-time tools and tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into ./build-asan (or $ASAN_BUILD_DIR) and runs
# every test there; any sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD_DIR=${ASAN_BUILD_DIR:-build-asan}
JOBS=${JOBS:-$(nproc)}

# halt_on_error + abort make any report a failing exit; leaks are checked with
# suppressions for third-party libraries only (Qt, fontconfig, ...).
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:print_summary=1"
export LSAN_OPTIONS="suppressions=$ROOT/.ci/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"

# The database builders run during the build, instrumented as well: the same
# options apply to them.
launcher=()
# A fresh clone elsewhere (CI) reuses what an earlier build on this machine compiled.
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=$ROOT CCACHE_NOHASHDIR=1
fi
cmake -S . -B "$BUILD_DIR" -G Ninja "${launcher[@]}" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DSUITE_SANITIZE=ON -DSUITE_BUILD_GALLERY=OFF -DSUITE_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"

cd "$BUILD_DIR"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$JOBS" ${CTEST_TIMEOUT:+--timeout "$CTEST_TIMEOUT"}
