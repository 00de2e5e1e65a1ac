#!/usr/bin/env bash
# Runs a longer sweep of the repair under every kind of damage: any sound
# Vantrel file, any seed, any number of cases of each kind of damage on each
# kind of page. Prints a table by kind of damage and kind of page (cases, and
# the cases with each class of fault) and keeps in the folder named, for each
# case with a fault, its damaged file and the line that repeats the case
# (faults.txt).
#
#   scripts/repair_sweep.sh --faults FOLDER [--file PATH] [--seed N] [--cases N] [--build DIR]
#
# Without --file the sweep damages the test's own small file.
# The build folder (default build/test) must hold the tests' executables; a
# Release build (-DVANTREL_TESTS=ON) runs the sweep several times faster than
# the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."

file='' faults='' seed=69 cases=10 build=build/test
while [ $# -gt 0 ]; do
    case "$1" in
    --file) file=$2 ;;
    --faults) faults=$2 ;;
    --seed) seed=$2 ;;
    --cases) cases=$2 ;;
    --build) build=$2 ;;
    *)
        sed -n '2,15p' "$0" >&2
        exit 2
        ;;
    esac
    shift 2
done
if [ -z "$faults" ] || { [ -n "$file" ] && [ ! -f "$file" ]; }; then
    sed -n '2,15p' "$0" >&2
    exit 2
fi
[ -z "$file" ] || file=$(realpath "$file")
mkdir -p "$faults"
tmp=/dev/shm
[ -d "$tmp" ] && [ -w "$tmp" ] || tmp=${TMPDIR:-/tmp}
# A sweep runs as one test function: Qt Test's limit of five minutes a
# function would end it.
TMPDIR=$tmp QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 QTEST_FUNCTION_TIMEOUT=86400000 \
    VANTREL_SWEEP_FILE="$file" VANTREL_SWEEP_FAULTS="$(realpath "$faults")" \
    VANTREL_SWEEP_SEED="$seed" VANTREL_SWEEP_CASES="$cases" \
    "$build/tests/files_tests" tst_repairoverdamages \
    repairOfEveryKindOfDamageKeepsOnlyTrueRowsAndNamesEveryLoss -silent
echo "Reproducers: $(realpath "$faults")/faults.txt"
