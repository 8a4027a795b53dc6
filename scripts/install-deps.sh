#!/usr/bin/env bash
# Installs every Debian package needed to build, test and run the program.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config mold
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
  libsqlite3-dev libsodium-dev libsane-dev qt6-image-formats-plugins
  libxlsxwriter-dev libzip-dev xlsx2csv libburn-dev libisofs-dev xorriso zip unzip
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core poppler-utils unrtf
  tango-icon-theme python3-stdnum xdg-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
