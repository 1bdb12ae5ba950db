#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Vorl need; with --run, only
# those that building and running the program need; or the packages named as its arguments.
# Safe to run again: it only calls apt-get when something is missing.
#   install-deps.sh [--run | package...]
set -euo pipefail

run_packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libgl-dev libwayland-dev
    libxcb1-dev
    fonts-dejavu-core
)
test_packages=(
    libxcb-damage0-dev
    googletest libgtest-dev libgmock-dev
    clang libclang-rt-14-dev clang-format python3
    ccache dpkg-dev file desktop-file-utils appstream man-db
    xvfb xdotool openbox x11-utils xclip adwaita-qt6 qt6ct python3-pil faketime
    qt6-wayland sway wtype wl-clipboard
    mutter xwayland kwin-wayland kwin-style-breeze libglib2.0-bin
    dbus at-spi2-core python3-pyatspi orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
    debhelper lintian devscripts xauth mmdebstrap
    g++-mingw-w64-x86-64-posix wine64
)
case "${1:-}" in
'') packages=("${run_packages[@]}" "${test_packages[@]}") ;;
--run) packages=("${run_packages[@]}") ;;
*) packages=("$@") ;;
esac

# A name without an architecture means this machine's own, where another one's is installed too.
native=$(dpkg --print-architecture)
installed() {
    dpkg-query -W -f='${binary:Package}\t${Status}\n' "$1" 2>/dev/null |
        awk -F'\t' -v name="$1" -v native="$1:$native" \
            '($1 == name || $1 == native) && $2 == "install ok installed" { found = 1 } END { exit !found }'
}
missing=()
for package in "${packages[@]}"; do
    installed "$package" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
