#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Vorl need. Safe to run again:
# it only calls apt-get when something is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libgl-dev fonts-dejavu-core
    googletest libgtest-dev libgmock-dev
    clang libclang-rt-14-dev clang-format python3
    dpkg-dev file desktop-file-utils appstream man-db
    xvfb xdotool openbox x11-utils xclip
    dbus at-spi2-core python3-pyatspi
    g++-aarch64-linux-gnu qemu-user
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$' ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
