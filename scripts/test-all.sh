#!/usr/bin/env bash
# Installs what is missing, checks the sources' layout and formatting, builds, and runs every
# test: the suite as shipped, the deliberate faults it must catch, the same suite built with
# AddressSanitizer and UndefinedBehaviorSanitizer, short runs of the fuzz targets, the Debian
# package (built in clean chroots from its declared build-dependencies, with and without its
# suites, to the same bytes; checked, unpacked and started; installed and removed again only
# under CI=true), the whole program cross-built for arm64 the same way and run under
# qemu-user, and the parts that need no toolkit cross-built for Windows and run under Wine.
# The installs are stages of their own, so that the others show the time the checks take.
set -euo pipefail
cd "$(dirname "$0")/.."
# Each stage says how long it took, for whoever keeps the whole run within its budget.
stage_start=$SECONDS
stage() {
    echo "=== stage '$1' took $((SECONDS - stage_start)) s" >&2
    stage_start=$SECONDS
}
bash scripts/install-deps.sh
bash scripts/install-arm64-deps.sh
stage "installing"
bash scripts/check-sources.sh
stage "checking the sources"
jobs=$(nproc)
werror=OFF
[ "${CI:-}" = true ] && werror=ON

bash scripts/build.sh
ctest --preset default -j "$jobs"
stage "the suite as shipped"
# Every deliberate fault of tests/mutants/ must make the unit suites fail.
bash scripts/mutants.sh
stage "the mutation check"

# Any report of a sanitizer ends its test with a failure; only leaks inside system libraries are
# suppressed.
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake --preset sanitize -DVORL_WERROR="$werror"
cmake --build --preset sanitize
ctest --preset sanitize -j "$jobs"
stage "the sanitizers"

cmake --preset fuzz -DVORL_WERROR="$werror"
cmake --build --preset fuzz
ctest --preset fuzz -j "$jobs"
stage "fuzzing"

# Last, with the sanitizers off again in the tree that is packaged.
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
bash scripts/test-package.sh
stage "the Debian package"
bash scripts/test-arm64.sh
stage "arm64"
bash scripts/test-windows.sh
stage "windows"
