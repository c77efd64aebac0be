#!/usr/bin/env bash
# Runs the data suite (the Firebird handles) under AddressSanitizer with its leak check, in a
# build folder of its own; scripts/lsan.supp names the client library's own lifetime allocations.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TARVIO_ASAN_BUILD_DIR:-build-asan}
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVIO_SANITIZE=address \
    -DTARVIO_WERROR="${TARVIO_WERROR:-OFF}"
fi
cmake --build "$build_dir" -j "$(nproc)" --target data_tests
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp" \
  "$build_dir/tests/data_tests"
