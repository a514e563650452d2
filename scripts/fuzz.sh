#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer into ./build-fuzz (or $FUZZ_BUILD_DIR)
# and runs each for a bounded time ($FUZZ_SECONDS, default 60) from its seed corpus in
# fuzz/corpus/<target>. A crash, a sanitizer report or a broken property fails the run;
# the input that caused it is left as build-fuzz/findings/<target>/crash-*.
#   scripts/fuzz.sh [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
SECONDS_EACH=${FUZZ_SECONDS:-60}
JOBS=${JOBS:-$(nproc)}

cmake -S fuzz -B "$BUILD_DIR" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"

targets=("$@")
[ ${#targets[@]} -eq 0 ] && mapfile -t targets < "$BUILD_DIR/targets.txt"

# Leaks inside Qt's one-time allocations are not findings.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$ROOT/.ci/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen

failed=()
for t in "${targets[@]}"; do
  seeds="fuzz/corpus/$t"
  work="$BUILD_DIR/corpus/$t"     # what the run adds to the seeds stays out of the repository
  findings="$BUILD_DIR/findings/$t"
  mkdir -p "$work" "$findings"
  echo "== $t (${SECONDS_EACH}s)"
  if ! "$BUILD_DIR/$t" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
        -print_final_stats=1 -artifact_prefix="$findings/" "$work" "$seeds" > "$findings/log.txt" 2>&1; then
    tail -n 60 "$findings/log.txt"
    failed+=("$t")
  else
    grep -E "stat::number_of_executed_units|cov:" "$findings/log.txt" | tail -n 2 || true
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz targets that failed: ${failed[*]}"
  exit 1
fi
echo "all fuzz targets ran clean"
