#!/usr/bin/env bash
# Installs what is missing, builds Vantrel with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
# Paths below the clone are hashed relative to it, so another clone of the same
# sources reuses the compiler cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Line tables only (-g1): the sanitizers' reports still name file and line of
# each frame, and the build has much less debug information to write and link.
# clang compiles these sources in well under half the time gcc needs (both
# warning-free); setup.sh installs it.
# The libraries are instrumented for the fuzzer too, and the fuzz targets built
# beside the tests: CI then runs them from this build (FUZZ_BUILD=build/test
# scripts/fuzz.sh) instead of compiling every library a second time.
configure() {
    CC=clang CXX=clang++ cmake "$@" -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTREL_SANITIZE=ON \
        -DVANTREL_TESTS=ON -DVANTREL_FUZZ=ON "-DCMAKE_CXX_FLAGS_DEBUG=${VANTREL_DEBUG_FLAGS:--g1}"
}

# Precompiled headers unless the compiler cache is warm (scripts/cache_probe.sh).
source scripts/cache_probe.sh
configure --fresh -DVANTREL_PCH=OFF
pch=ON
cache_is_warm build/test vantrel_core && pch=OFF
echo "Precompiled headers: $pch"
configure -DVANTREL_PCH=$pch
cmake --build build/test
cd build/test
# The tests' temporary files go to memory where it can hold them: the
# database tests would otherwise wait on the disk's syncs for much of their
# time.
tmp=/dev/shm
[ -d "$tmp" ] && [ -w "$tmp" ] || tmp=${TMPDIR:-/tmp}
TMPDIR=$tmp QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
