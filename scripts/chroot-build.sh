#!/usr/bin/env bash
# Run by clean-build.sh as root inside the clean chroot: installs what the build's profiles
# declare, lists what the chroot then holds in /packages.txt, and builds as an ordinary user.
#   bash chroot-build.sh FOLDER ARCH PROFILES CXXFLAGS_APPEND
set -euo pipefail
folder=$1 arch=$2 profiles=$3 cxxflags_append=$4
export DEBIAN_FRONTEND=noninteractive
native=$(dpkg --print-architecture)
host=()
[ "$arch" = "$native" ] || host=(-a "$arch")
apt_profiles=()
dpkg_profiles=()
[ -z "$profiles" ] || apt_profiles=(-P "$profiles") dpkg_profiles=("-P$profiles")
if [ "$arch" != "$native" ]; then
    dpkg --add-architecture "$arch"
fi
apt-get update -q
[ "$arch" = "$native" ] || apt-get install -q -y --no-install-recommends "crossbuild-essential-$arch"
apt-get build-dep -q -y --no-install-recommends "${host[@]}" "${apt_profiles[@]}" "$folder"
dpkg-query -W -f='${binary:Package} ${Version}\n' >/packages.txt

# The options go with the profile, as Debian's tools set them.
build_options="parallel=$(nproc)"
[[ ,$profiles, == *,nocheck,* ]] && build_options+=" nocheck"
useradd --create-home builder
chown -R builder: "$(dirname "$folder")"
cd "$folder"
exec su builder -c "$(printf '%q ' env DEB_BUILD_OPTIONS="$build_options" \
    DEB_CXXFLAGS_APPEND="$cxxflags_append" dpkg-buildpackage -us -uc -b "${host[@]}" "${dpkg_profiles[@]}")"
