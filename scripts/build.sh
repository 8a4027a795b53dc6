#!/usr/bin/env bash
# Configures and builds the project in ./build (or $BUILD_DIR), with tests and benchmarks unless
# the arguments switch them off (a folder configured without tests fails any test run).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELPA_BUILD_TESTS=ON -DZELPA_BUILD_BENCH=ON "$@" >/dev/null
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
