#!/usr/bin/env bash
# Installs what is missing, builds, and starts Vorl.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
if [ ! -x build/app/vorl ]; then
    echo "The dialog is not built yet: only the throw engine and its tests exist so far."
    exit 0
fi
exec build/app/vorl
