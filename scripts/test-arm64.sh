#!/usr/bin/env bash
# The whole of Vorl for arm64, cross-built with Debian's multiarch packages: the unit suites
# under qemu-user, one throw of the arm64 program on a private X server against the native build
# in build/ with the clock stopped at the same moment, and the arm64 Debian package, checked as
# the native one is. The arm64 packages are installed here only.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/package_checks.sh
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" dpkg --add-architecture arm64
fi
bash scripts/install-deps.sh crossbuild-essential-arm64 qemu-user faketime libfaketime:arm64 \
    qt6-base-dev:arm64 qt6-tools-dev:arm64 libgtest-dev:arm64
werror=OFF
[ "${CI:-}" = true ] && werror=ON

cmake -S . -B build-arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake" \
    -DVORL_WERROR="$werror"
cmake --build build-arm64
# Two tests run in the native stages only: the whole-period pass draws 2^31 values, which would
# take minutes under the emulator, and qemu-user 7.2 refuses the clone(CLONE_VM|CLONE_VFORK) with
# which QProcess starts the help viewer.
native_only='FastThrow.LargestCountsEqualThePlainLoopOverAWholePeriod'
native_only+='|VorlRun.F1AsksOneHelpViewerForTheTopicOfTheDialogInFront'
ctest --test-dir build-arm64 -LE e2e -E "^($native_only)\$" -j "$(nproc)" --output-on-failure
bash tests/e2e/cross_throw_e2e.sh build/app/vorl build-arm64/app/vorl

out=$PWD/build-package-arm64
rm -rf "$out"
export_tree "$out/vorl"
build_package "$out" -a arm64 -Pcross,nocheck
deb=$out/vorl_$(dpkg-parsechangelog -SVersion)_arm64.deb
lint_package "${deb%.deb}.changes" "$deb"
dpkg-deb -x "$deb" "$out/root"
check_hardening "$out/root"
