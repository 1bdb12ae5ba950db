#!/usr/bin/env bash
# Configures and builds Vorl into build/. Under CI every warning is an error.
set -euo pipefail
cd "$(dirname "$0")/.."
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake --preset default -DVORL_WERROR="$werror"
cmake --build --preset default
