#!/usr/bin/env bash
# Adds the arm64 architecture and installs what cross-building Vorl for it and running the
# result under qemu-user need. Safe to run again: it changes nothing that is already there.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" dpkg --add-architecture arm64
fi
bash scripts/install-deps.sh crossbuild-essential-arm64 qemu-user faketime libfaketime:arm64 \
    qt6-base-dev:arm64 qt6-tools-dev:arm64 libwayland-dev:arm64 libxcb1-dev:arm64 pkg-config:arm64 \
    libgtest-dev:arm64
