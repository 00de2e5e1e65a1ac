#!/usr/bin/env bash
# Installs what is missing, builds Vantrel and starts it. Configuring afresh each
# time lets the build pick up source files added since the last run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --fresh -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_TESTS=OFF
cmake --build build/release --target vantrel
exec build/release/src/vantrel "$@"
