#!/usr/bin/env bash
# The whole of Vorl for arm64, cross-built once, as its Debian package: the unit suites under
# qemu-user inside the build, the package checked as the native one is, and one throw of the
# packaged arm64 program on a private X server against the native build in build/ with the
# clock stopped at the same moment. It installs the arm64 packages when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/package_checks.sh
bash scripts/install-arm64-deps.sh
# The package build takes the packager's flags; CI adds its own rule on warnings to them.
[ "${CI:-}" = true ] && export DEB_CXXFLAGS_APPEND=-Werror

out=$PWD/build-package-arm64
rm -rf "$out"
export_tree "$out/vorl"
build_package "$out" -a arm64 -Pcross
deb=$out/vorl_$(dpkg-parsechangelog -SVersion)_arm64.deb
grep -E '^[0-9]+% tests passed' "$out/build.log"
lint_package "${deb%.deb}.changes" "$deb"
dpkg-deb -x "$deb" "$out/root"
check_hardening "$out/root"
bash tests/e2e/cross_throw_e2e.sh build/app/vorl "$(echo "$out"/root/usr/lib/*/vorl/vorl)"
