# Sourced by the session scripts of the end-to-end tests: a folder of the test's own for the
# settings and the runtime files, the processes to end with the test, and waits that fail the
# test, naming what they waited for. A session script may define describe_session to add what
# its display shows to a failure's report.

set -euo pipefail
work=$(mktemp -d)
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    declare -F describe_session >/dev/null && describe_session >&2
    for log in "$work"/*.log; do echo "--- $log" >&2; cat "$log" >&2; done
    exit 1
}

# Runs the command until it succeeds, for about 30 s at most (a loaded machine is slow, a hung
# program is not); then the test fails, naming what it waited for.
wait_for() { poll_until 600 "$@"; }
# As wait_for, for at most `most` tries of the command; leaves in `polled` how many it took, so
# that a later wait for the same kind of thing can be bounded by what this one needed.
poll_until() {
    local most=$1 what=$2
    shift 2
    for ((polled = 1; polled <= most; polled++)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    fail "timed out waiting for $what"
}

