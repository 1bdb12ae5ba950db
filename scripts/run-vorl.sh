#!/usr/bin/env bash
# Installs what is missing, builds the program and its help (into build-app/), and starts Vorl.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --run
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake --preset app -DVORL_WERROR="$werror"
cmake --build --preset app
exec build-app/app/vorl
