#!/usr/bin/env bash
# Configures and builds everything (program, tools, tests, benchmarks) into build/.
# TARVIO_WERROR=ON makes compiler warnings errors (CI sets it); CXX picks the compiler of a new
# build folder (CXX=clang++ TARVIO_BUILD_DIR=build-clang bash scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${TARVIO_BUILD_DIR:-build}
options=()
if [ -n "${TARVIO_WERROR:-}" ]; then options+=("-DTARVIO_WERROR=${TARVIO_WERROR}"); fi
if [ ! -f "$build_dir/build.ninja" ] || [ ${#options[@]} -gt 0 ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-RelWithDebInfo} \
    "${options[@]}"
fi
cmake --build "$build_dir" -j "$(nproc)"
