#!/usr/bin/env bash
# Run by clean-build.sh as root inside a clean chroot, in one of two steps:
#   bash chroot-build.sh deps FOLDER ARCH
#     installs the cross tools for a foreign ARCH and the build-dependencies of the tree in
#     FOLDER without its suites: what every build for ARCH needs, kept as the chroot's next layer;
#   bash chroot-build.sh build FOLDER ARCH PROFILES CXXFLAGS_APPEND
#     adds what the build's profiles declare beyond that, lists what the chroot then holds in
#     /packages.txt, and builds as an ordinary user.
set -euo pipefail
step=$1 folder=$2 arch=$3 profiles=${4:-} cxxflags_append=${5:-}
export DEBIAN_FRONTEND=noninteractive
native=$(dpkg --print-architecture)
host=()
[ "$arch" = "$native" ] || host=(-a "$arch")
# A cross build names its profile; the layer must resolve as the builds that share it do.
base_profiles=nocheck
[ "$arch" = "$native" ] || base_profiles=cross,nocheck

if [ "$step" = deps ]; then
    [ "$arch" = "$native" ] || dpkg --add-architecture "$arch"
    apt-get update -q
    [ "$arch" = "$native" ] || apt-get install -q -y --no-install-recommends "crossbuild-essential-$arch"
    exec apt-get build-dep -q -y --no-install-recommends "${host[@]}" -P "$base_profiles" "$folder"
fi

apt_profiles=()
dpkg_profiles=()
[ -z "$profiles" ] || apt_profiles=(-P "$profiles") dpkg_profiles=("-P$profiles")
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
