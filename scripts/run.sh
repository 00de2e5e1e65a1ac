#!/usr/bin/env bash
# Installs what is missing, builds Vantrel and starts it. Configuring afresh each
# time lets the build pick up source files added since the last run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --fresh -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_TESTS=OFF
cmake --build build/release --target vantrel
# As an installer would: a first start finds a new, current "vantrl.mdb" in the
# data folder (an existing one is left alone).
build/release/src/vantrel --create-default
exec build/release/src/vantrel "$@"
