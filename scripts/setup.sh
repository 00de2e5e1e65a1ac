#!/usr/bin/env bash
# Installs the system packages Vantrel builds and runs with, when any is missing.
set -euo pipefail

# clang and libclang-rt-14-dev (its libFuzzer runtime) build the fuzz targets.
packages=(cmake ninja-build g++ ccache lld pkg-config qt6-base-dev qt6-base-dev-tools
          libsqlite3-dev libsodium-dev fonts-liberation2 fonts-dejavu-core
          clang libclang-rt-14-dev)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
