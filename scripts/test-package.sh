#!/usr/bin/env bash
# Builds the Debian package as Debian's build daemons do, each time in a clean Debian 12 that
# holds build-essential and the build-dependencies declared for the build's profiles alone
# (scripts/clean-build.sh): once with the unit suites and once nocheck, from folders of other
# names and depths, which must give the same bytes. Then the package is checked: policy,
# hardening, and the package as a user meets it. The packages stay in build-package/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/package_checks.sh
bash scripts/install-deps.sh
# The package build takes the packager's flags; CI adds its own rule on warnings to them.
[ "${CI:-}" = true ] && export DEB_CXXFLAGS_APPEND=-Werror
out=$PWD/build-package
arch=$(dpkg --print-architecture)
deb=vorl_$(dpkg-parsechangelog -SVersion)_$arch.deb

bash scripts/clean-build.sh "$out/check" build/vorl "$arch"
grep -E '^[0-9]+% tests passed' "$out/check/build.log"
bash scripts/clean-build.sh "$out/nocheck" build/elsewhere/deeper/vorl "$arch" nocheck
sha256sum "$out/check/$deb" "$out/nocheck/$deb"
cmp "$out/check/$deb" "$out/nocheck/$deb" || {
    echo "FAIL: two builds of one source differ" >&2
    exit 1
}
if grep -q libgtest "$out/nocheck/packages.txt"; then
    echo "FAIL: the nocheck build was given GoogleTest" >&2
    exit 1
fi

lint_package "$out/nocheck/${deb%.deb}.changes" "$out/nocheck/$deb"
root=$out/root
rm -rf "$root"
dpkg-deb -x "$out/nocheck/$deb" "$root"
check_hardening "$root"
bash tests/e2e/package_check.sh "$out/nocheck/$deb"
