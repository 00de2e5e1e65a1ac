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
configure() {
    cmake "$@" -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTREL_SANITIZE=ON \
        -DVANTREL_TESTS=ON
}

# Precompiled headers make a build from nothing much faster, but what the
# compiler cache holds cannot be used with them. So a few sources are compiled
# without them first: when the cache has them all, it is warm for these
# sources and the build goes on without; otherwise with.
pch=ON
configure --fresh -DVANTREL_PCH=OFF
if command -v ccache > /dev/null; then
    probe=build/test/ccache-probe.log
    rm -f "$probe"
    mapfile -t sample < <(ninja -C build/test -t targets all |
        grep -o '^src/CMakeFiles/vantrel_core.dir/[^:]*\.cpp\.o' | grep -v _autogen | head -n 4)
    if [ "${#sample[@]}" -gt 0 ] &&
        CCACHE_STATSLOG="$PWD/$probe" ninja -C build/test "${sample[@]}" > /dev/null &&
        [ "$(grep -c 'cache_hit' "$probe" 2> /dev/null)" -eq "${#sample[@]}" ]; then
        pch=OFF
    fi
fi
echo "Precompiled headers: $pch"
configure -DVANTREL_PCH=$pch
cmake --build build/test
cd build/test
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
