#!/usr/bin/env bash
# Cross-builds the throw engine and its tests for arm64 and runs them under qemu-user.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
werror=()
[ "${CI:-}" = true ] && werror=(-DCMAKE_CXX_FLAGS=-Werror)
cmake -S tests/arm64 -B build-arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake" \
    "${werror[@]}"
cmake --build build-arm64
ctest --test-dir build-arm64 --output-on-failure
