#!/usr/bin/env bash
# Vorl.exe and the suites that need no toolkit, cross-built for 64-bit Windows with MinGW-w64
# (preset windows, in build-windows/), run under Wine in a prefix of their own, with one
# wineserver kept for the stage and stopped at its end; Vorl.exe is driven on a private X server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine64
export WINEPREFIX=$PWD/build-windows/wine WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver -p
trap '/usr/lib/wine/wineserver -k || true' EXIT
# The prefix and Wine's services start once, here: started by a test, the services would hold
# CTest's output pipe open, and CTest would wait for them for ever.
/usr/lib/wine/wine64 wineboot --init
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake --preset windows -DVORL_WERROR="$werror"
cmake --build --preset windows
ctest --preset windows -j "$(nproc)"
