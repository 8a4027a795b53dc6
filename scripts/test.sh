#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh -DZELPA_BUILD_TESTS=ON -DZELPA_BUILD_BENCH=OFF
export QT_QPA_PLATFORM=offscreen LC_ALL=C
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure --parallel "$(nproc)"
