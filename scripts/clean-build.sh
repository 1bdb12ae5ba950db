#!/usr/bin/env bash
# Builds the Debian package as a Debian build daemon does: in a clean Debian 12 of its own that
# holds build-essential (and crossbuild-essential-<arch> for a cross build) and then only what
# `apt-get build-dep` resolves from debian/control for the build's profiles; as an ordinary
# user, with DEB_BUILD_OPTIONS=nocheck under the nocheck profile. The tree is what a clean clone
# holds, built from FOLDER inside the chroot (a path to vary between builds). Into OUT go the
# packages, the .changes and .buildinfo, build.log, and packages.txt: every package the chroot
# held. The base system is made once with mmdebstrap into build-chroot/, and on it, once per
# architecture and debian/control, a layer with what the builds for that architecture share:
# the cross tools and the build-dependencies without the suites'. Each build unpacks the layer
# anew and adds only what its profiles declare beyond it. Downloaded packages are kept there for
# the next run; remove build-chroot/ to start again from Debian's mirror. Needs root; asks sudo
# for it.
#   bash scripts/clean-build.sh OUT FOLDER ARCH [PROFILE,...]
set -euo pipefail
out=${1:?usage: clean-build.sh OUT FOLDER ARCH [PROFILES]}
folder=${2:?}
arch=${3:?}
profiles=${4:-}
cd "$(dirname "$0")/.."
if [ "$(id -u)" -ne 0 ]; then
    # The folders around OUT stay the caller's; OUT itself is handed back at the end.
    mkdir -p "$out"
    exec sudo --preserve-env=DEB_CXXFLAGS_APPEND bash "$0" "$@"
fi
source scripts/debian_mirror.sh
source scripts/package_checks.sh
chroots=$PWD/build-chroot
base=$chroots/bookworm-buildd.tar
mkdir -p "$chroots/archives/partial"
if [ ! -s "$base" ]; then
    mirror=$(debian_mirror)
    [ -n "$mirror" ] || {
        echo "clean-build: no Debian mirror in this machine's apt sources" >&2
        exit 2
    }
    command -v mmdebstrap >/dev/null || bash scripts/install-deps.sh mmdebstrap
    echo "clean-build: making Debian 12 (buildd) from $mirror" >&2
    mmdebstrap --quiet --variant=buildd --format=tar bookworm "$base.new" "deb $mirror bookworm main"
    mv "$base.new" "$base"
fi

# Runs chroot-build.sh in the chroot at $root: the mounts stay in the build's namespace.
# Where none is shared (in a chroot, whose root is no mount point that could be made private),
# they stay there anyway. Its processes end with it: it is the first process of its namespace.
propagation=unchanged
grep -q ' shared:' /proc/self/mountinfo && propagation=private
in_chroot() {
    unshare --mount --pid --fork --propagation "$propagation" bash -c '
        set -euo pipefail
        mount -t proc proc "$1/proc"
        mount --rbind /dev "$1/dev"
        mount --bind "$2" "$1/var/cache/apt/archives"
        exec chroot "$1" bash /chroot-build.sh "${@:3}"
    ' - "$root" "$chroots/archives" "$@"
}
# Makes $root a chroot from the tar TAR.
unpack() {
    rm -rf --one-file-system "$root"
    mkdir -p "$root"
    tar -xf "$1" -C "$root"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    cp scripts/chroot-build.sh "$root/chroot-build.sh"
}
root=$(mktemp -d /var/tmp/vorl-build-XXXXXX)
# The namespace took its mounts with it; only the folder is left.
trap 'rm -rf --one-file-system "$root"' EXIT
rm -rf "$out"
mkdir -p "$out"

layer=$chroots/bookworm-$arch-deps-$(sha256sum debian/control | cut -c1-16).tar
if [ ! -s "$layer" ]; then
    echo "clean-build: the build-dependencies for $arch, once for its builds" >&2
    unpack "$base"
    export_tree "$root/deps/vorl"
    if ! in_chroot deps /deps/vorl "$arch" >"$out/deps.log" 2>&1; then
        tail -60 "$out/deps.log" >&2
        echo "FAIL: the build-dependencies for $arch (log: $out/deps.log)" >&2
        exit 1
    fi
    rm -rf "$root/deps"
    tar -cf "$layer.new" -C "$root" .
    mv "$layer.new" "$layer"
fi

unpack "$layer"
export_tree "$root/$folder"
echo "clean-build: $arch${profiles:+ -P$profiles} in a clean chroot, in /$folder" >&2
status=0
in_chroot build "/$folder" "$arch" "$profiles" "${DEB_CXXFLAGS_APPEND:-}" \
    >"$out/build.log" 2>&1 || status=$?
cp "$root/packages.txt" "$out/" 2>/dev/null || true
cp "$root/$(dirname "$folder")"/*.{deb,changes,buildinfo} "$out/" 2>/dev/null || true
[ -z "${SUDO_UID:-}" ] || chown -R "$SUDO_UID:$SUDO_GID" "$out"
if [ "$status" -ne 0 ]; then
    tail -60 "$out/build.log" >&2
    echo "FAIL: the clean build for $arch${profiles:+ -P$profiles} (log: $out/build.log)" >&2
    exit 1
fi
