# Sourced by the package stages: the checks that a Debian package of Vorl passes on any
# architecture. Each prints what it found and ends the script on a failure.

# Exports what a clean clone holds (the tracked files and new ones not ignored) into a folder.
export_tree() {
    mkdir -p "$1"
    git ls-files -z -co --exclude-standard | tar --null -cf - -T - | tar -xf - -C "$1"
}

# Policy: no error and no warning; the rest is printed. Root runs are expected here.
lint_package() {
    local report status=0
    report=$(lintian --pedantic --display-info --fail-on error,warning "$@" 2>&1) || status=$?
    echo "lintian --pedantic --display-info $*"
    grep -v '^running with root privileges is not recommended!$' <<<"$report" || true
    [ "$status" -eq 0 ] || {
        echo "FAIL: lintian reports errors or warnings (status $status)" >&2
        exit 1
    }
}

# Both programs as unpacked from the package in $1. Debian 12's C start files carry no CET mark,
# so no program of this release is marked for control-flow protection, and the help viewer makes
# no library call whose buffer size the compiler knows, so it has nothing to fortify.
check_hardening() {
    local programs
    programs=$(echo "$1"/usr/lib/*/vorl)
    hardening-check --nocfprotection "$programs/vorl" || exit 1
    hardening-check --nocfprotection --nofortify "$programs/vorl-help" || exit 1
}
