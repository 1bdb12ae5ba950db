#!/usr/bin/env bash
# The whole of Vorl for arm64, cross-built as its Debian package, each time in a clean Debian 12
# (scripts/clean-build.sh): with cross,nocheck, as INSTALL.md tells a user, and with cross alone,
# which runs the unit suites under qemu-user inside the build; both must give the same bytes.
# The package is checked as the native one is, and 2097153k8 is thrown on the packaged arm64
# program on a private X server and on the native build in build/, with the clock stopped at the
# same moment. Running the arm64 program here needs the arm64 packages, which it installs when
# they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/package_checks.sh
bash scripts/install-arm64-deps.sh
[ "${CI:-}" = true ] && export DEB_CXXFLAGS_APPEND=-Werror

out=$PWD/build-package-arm64
deb=vorl_$(dpkg-parsechangelog -SVersion)_arm64.deb
bash scripts/clean-build.sh "$out/nocheck" build/vorl arm64 cross,nocheck
bash scripts/clean-build.sh "$out/check" build/elsewhere/deeper/vorl arm64 cross
grep -E '^[0-9]+% tests passed' "$out/check/build.log"
cmp "$out/check/$deb" "$out/nocheck/$deb" || {
    echo "FAIL: two cross builds of one source differ" >&2
    exit 1
}
lint_package "$out/nocheck/${deb%.deb}.changes" "$out/nocheck/$deb"
rm -rf "$out/root"
dpkg-deb -x "$out/nocheck/$deb" "$out/root"
check_hardening "$out/root"
VORL_LAYOUT=build/tests/layout bash tests/e2e/cross_throw_e2e.sh build/app/vorl "$(echo "$out"/root/usr/lib/*/vorl/vorl)"
