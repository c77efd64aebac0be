#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/ and
# runs the whole suite there. Leaks that the Firebird client and fontconfig keep until the process
# ends are suppressed (scripts/lsan.supp); every other report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TARVIO_SANITIZE_DIR:-build-sanitize}
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVIO_SANITIZE=address,undefined
fi
cmake --build "$build_dir" -j "${TARVIO_JOBS:-$(nproc)}"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
ctest --test-dir "$build_dir" --output-on-failure -j "${TARVIO_JOBS:-$(nproc)}" --timeout 1200
