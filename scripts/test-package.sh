#!/usr/bin/env bash
# Builds the Debian package as Debian does, twice, in two folders at two times with the same
# SOURCE_DATE_EPOCH, and checks it: policy, hardening, the same bytes from both builds, and then
# the package as a user meets it. Both builds are nocheck: the unit suites have run on this tree
# already, and the arm64 package's build runs them with the packager's flags. The packages stay
# in build-package/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/package_checks.sh
bash scripts/install-deps.sh
out=$PWD/build-package
rm -rf "$out"
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -STimestamp)
export SOURCE_DATE_EPOCH
version=$(dpkg-parsechangelog -SVersion)
deb=vorl_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb

export DEB_BUILD_OPTIONS=nocheck
export_tree "$out/vorl"
build_package "$out"
# A second folder of another name and depth.
again=$out/again/elsewhere
export_tree "$again/vorl"
build_package "$again"
sha256sum "$out/$deb" "$again/$deb"
cmp "$out/$deb" "$again/$deb" || {
    echo "FAIL: two builds of one source differ" >&2
    exit 1
}

lint_package "${out}/${deb%.deb}.changes" "$out/$deb"
root=$out/root
dpkg-deb -x "$out/$deb" "$root"
check_hardening "$root"
bash tests/e2e/package_check.sh "$out/$deb"
