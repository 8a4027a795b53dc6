#!/usr/bin/env bash
# Installs what is missing, builds and starts the program on its default data directory
# (~/.local/share/Zelpa6-Vestoria/, unless the file "rr" in ~/.config/Zelpa6-Vestoria/ names another).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh -DZELPA_BUILD_TESTS=OFF -DZELPA_BUILD_BENCH=OFF
exec "${BUILD_DIR:-build}/bin/Zelpa6-Vestoria"
