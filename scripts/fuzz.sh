#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build/fuzz and runs each for the given number
# of seconds (default 60), one a core and at most three at a time:
#   scripts/fuzz.sh [seconds] [target ...]
# Targets are named after their source in fuzz/ (csv_reader, rtf_reader ...);
# without names every target runs. Each starts from its seeds in
# fuzz/corpus/<target>; what it finds beyond them is kept in
# build/fuzz/corpus/<target>, and an input that crashes, leaks or hangs is
# saved in build/fuzz/findings/<target>. Exits non-zero when any target found
# something.
#
# FUZZ_BUILD=build/test takes the targets from the tests' build instead
# (scripts/test.sh instruments its libraries for the fuzzer too), compiled
# at -O0 there: CI compiles the libraries once. Corpus, findings and logs are
# then under build/test.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
# More targets than cores would share them, and each would run fewer inputs
# in its seconds.
jobs=${FUZZ_JOBS:-$(nproc)}
[ "$jobs" -gt 3 ] && jobs=3

scripts/setup.sh
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Line tables only (-g1) keep file and line in the sanitizers' reports.
# Precompiled headers unless the compiler cache is warm (scripts/cache_probe.sh).
source scripts/cache_probe.sh
build=${FUZZ_BUILD:-build/fuzz}
configure() {
    CC=clang CXX=clang++ cmake "$@" -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        "-DCMAKE_CXX_FLAGS_DEBUG=${VANTREL_DEBUG_FLAGS:--g1} -O1" -DVANTREL_FUZZ=ON \
        -DVANTREL_TESTS=OFF > /dev/null
}
if [ "$build" = build/fuzz ]; then
    configure -DVANTREL_PCH=OFF -DVANTREL_FUZZ_WHOLE_CORE=OFF
    pch=ON
    cache_is_warm build/fuzz vantrel_fuzzcore && pch=OFF
    configure -DVANTREL_PCH=${FUZZ_PCH:-$pch}
elif ! grep -q '^VANTREL_FUZZ:BOOL=ON$' "$build/CMakeCache.txt" 2> /dev/null; then
    echo "$build is not a build with the fuzz targets (scripts/test.sh makes one)" >&2
    exit 2
fi
if [ $# -gt 0 ]; then
    targets=("$@")
else
    mapfile -t targets < <(cd fuzz && ls -- *.cpp | sed 's/\.cpp$//')
fi
# The fuzz targets link only the sources their includes reach (see
# fuzz/CMakeLists.txt); when one they need was not found, the whole core. That
# is said when it happens and again below the results, where it is seen.
whole_core=
if ! cmake --build "$build" --target "${targets[@]/#/fuzz_}"; then
    [ "$build" = build/fuzz ] || exit 1
    whole_core="NOTE: the fuzz targets were built with the whole core (VANTREL_FUZZ_WHOLE_CORE):
  building them from the sources their includes reach failed (see the build output
  above); a source they need is not found by fuzz/CMakeLists.txt."
    printf '\n%s\n  Building again with the whole core.\n\n' "$whole_core"
    configure -DVANTREL_FUZZ_WHOLE_CORE=ON
    cmake --build "$build" --target "${targets[@]/#/fuzz_}"
fi

run_one() {
    local target=$1 seconds=$2 build=$3
    local corpus=$build/corpus/$target findings=$build/findings/$target
    rm -rf "$findings"
    mkdir -p "$corpus" "$findings"
    # The fixtures' files go to memory where it can hold them: the merge
    # would otherwise wait on the disk for most of its time.
    local tmp=/dev/shm
    [ -d "$tmp" ] && [ -w "$tmp" ] || tmp=${TMPDIR:-/tmp}
    # Sanitizer reports go into the log; leaks count as findings.
    # The processor time it had ends the log: on a shared machine it is less
    # than the seconds asked for.
    local TIMEFORMAT='cpu-seconds: %U user %S system'
    # libFuzzer's entropic schedule looks every feature an input reaches up in
    # its list of rare features, which keeps every feature until the commonest
    # has been reached 255 times: in a run of a few hundred inputs, half the
    # processor time of a slow target (page_rebuild). A short run (CI's) goes
    # without it; a run of a minute or more keeps it.
    local schedule=()
    [ "$seconds" -lt 60 ] && schedule=(-entropic=0)
    # -print_funcs=0: libFuzzer names each function an input reaches first
    # through llvm-symbolizer, which reads the whole program's line tables
    # while the target waits (a sixth of the page rebuild's inputs in 5
    # seconds). A finding's report is still symbolized.
    # AddressSanitizer keeps freed memory unused for 64 MB of frees instead of
    # 256: each input starts afresh, and the costliest (page_rebuild's) frees
    # under 2 MB on average, so a use of memory an input freed is still caught;
    # memory handed out fresh instead of reused cost the kernel's first touch
    # of every page (a sixth of that target's time).
    {
        time TMPDIR=$tmp QT_QPA_PLATFORM=offscreen \
            ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=64 \
            nice "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 \
            "${schedule[@]}" -print_funcs=0 -rss_limit_mb=2048 -print_final_stats=1 \
            -artifact_prefix="$findings/" \
            "$corpus" "fuzz/corpus/$target" > "$build/$target.log" 2>&1
    } 2>> "$build/$target.log"
}
export -f run_one
status=0
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$build" ||
    status=1

printf '%-22s %12s %8s %9s %12s\n' target executions corpus findings cpu-seconds
for target in "${targets[@]}"; do
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$target.log" |
        grep -o "[0-9]*$" | tail -n 1 || echo "?")
    units=$(find "$build/corpus/$target" -type f | wc -l)
    # A slow unit is only reported: on a busy machine any input can be slow.
    found=$(find "$build/findings/$target" -type f ! -name 'slow-unit-*' | wc -l)
    cpu=$(awk '/^cpu-seconds:/ { printf "%.0f", $2 + $4 }' "$build/$target.log")
    printf '%-22s %12s %8s %9s %12s\n' "$target" "$runs" "$units" "$found" "$cpu"
    if [ "$found" -gt 0 ]; then
        status=1
        echo "  see $build/$target.log and $build/findings/$target/"
    fi
done
if [ -n "$whole_core" ]; then
    printf '\n%s\n' "$whole_core"
fi
exit $status
