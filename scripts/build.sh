#!/usr/bin/env bash
# Configures and builds Vorl into build/, through the compiler cache when ccache is installed.
# Warnings stay warnings here, as in the mutants' copy of the tree that shares its cache: a
# deliberate fault may well warn. Under CI the other builds treat every warning as an error.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/compiler-cache.sh
cmake --preset default "${cache_launcher[@]}"
cmake --build --preset default
