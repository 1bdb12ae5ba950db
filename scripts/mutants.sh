#!/usr/bin/env bash
# Breaks Vorl on purpose, one fault at a time, and fails unless the tests catch every fault.
# Each rule in tests/mutants/ (the format is scripts/mutant.py's) names the fault, the tests that
# must catch it, and the text it changes. A rule goes into a scratch copy of the tree
# (build-mutants/<worker>/src), which is rebuilt only where a rule touched it; a mutant must
# build. The unit suites run there, and an end-to-end test only for a rule that names one, since
# only the real program shows some faults. A mutant mostly waits on one compiler or one test, so
# one copy per core takes the rules from shared queues; the end-to-end runs, which each want an
# X server to themselves, take turns, and a copy that finds the X server taken runs another rule.
# Prints a table: mutant, the test that killed it, seconds.
#   bash scripts/mutants.sh [<rule>...]
#   bash scripts/mutants.sh --sweep <rule>...   the rules of scripts/sweep.py: one that does not
#                                               build is listed as NOT-BUILT, not an error
set -euo pipefail
cd "$(dirname "$0")/.."
scratch=$PWD/build-mutants
targets=(engine_tests text_tests help_topics_tests platform_tests dialogs_tests compositor_decorations_tests profile_writer)
programs=(vorl vorl-help e2e_layout plain_radio)
source scripts/compiler-cache.sh

sweep=false
[ "${1:-}" != --sweep ] || { sweep=true && shift; }
rules=("$@")
[ ${#rules[@]} -gt 0 ] || rules=(tests/mutants/*.mutant)
workers=$(nproc)
[ "$workers" -le 4 ] || workers=4
[ "$workers" -le ${#rules[@]} ] || workers=${#rules[@]}
test_jobs=$(($(nproc) / workers))
[ "$test_jobs" -ge 1 ] || test_jobs=1

# A copy of the tracked files in which only what differs from the last run is written anew, so
# that only that is rebuilt, also after a run that was cut off with a mutant in place. Laid out
# as the tree is and built as build/ is, so that its first build comes from the compiler cache.
prepare() {
    local source=$1
    mkdir -p "$source"
    python3 scripts/mutant.py sync "$source"
    (cd "$source" && cmake --preset default "${cache_launcher[@]}" >/dev/null)
    cmake --build "$source/build" --target "${targets[@]}" "${programs[@]}" >/dev/null
}

# The programs that run the tests a pattern names: a mutant rebuilds only those.
runners() {
    python3 - "$scratch/tests.json" "$1" <<'PY'
import json, os, re, sys
tests = json.load(open(sys.argv[1]))["tests"]
names = set()
for test in tests:
    if re.search(sys.argv[2], test["name"]):
        program = os.path.basename(test["command"][0])
        names.update(["vorl", "vorl-help", "e2e_layout"] if program == "bash" else [program])
print(" ".join(sorted(names)))
PY
}

# Two queues, each a file with the number of its next rule: the rules that run an end-to-end
# test, which take turns with one X server, and the others.
e2e_rules=()
unit_rules=()
for rule in "${rules[@]}"; do
    if [[ $(python3 scripts/mutant.py tests "$rule") == *end_to_end* ]]; then
        e2e_rules+=("$rule")
    else
        unit_rules+=("$rule")
    fi
done
take_next() {
    local lock n
    exec {lock}>>"$scratch/queue.lock"
    flock "$lock"
    n=$(<"$scratch/queue.$1")
    echo $((n + 1)) >"$scratch/queue.$1"
    exec {lock}>&-
    echo "$n"
}

# Runs one rule in the copy at $source. Returns 2 if the rule is broken; sets survived=1 if the
# mutant lived.
run_rule() {
    local rule=$1 name tests built only_units started killer
    name=$(basename "$rule" .mutant)
    tests=$(python3 scripts/mutant.py tests "$rule")
    read -r -a built <<<"$(runners "$tests")"
    if [ ${#built[@]} = 0 ]; then
        echo "mutants: $rule names no test that exists: '$tests'" >&2
        return 2
    fi
    only_units=(-LE e2e -E '^end_to_end' -j "$test_jobs" --timeout 20)
    [[ $tests != *end_to_end* ]] || only_units=()
    started=$SECONDS
    if ! python3 scripts/mutant.py apply "$rule" "$source"; then
        echo "mutants: $rule no longer applies; update it to the code it breaks" >&2
        return 2
    fi
    killer=
    if ! cmake --build "$build" --target "${built[@]}" >"$scratch/$name.log" 2>&1; then
        python3 scripts/mutant.py undo "$source"
        if $sweep; then
            printf '%-40s %-70s %d\n' "$name" NOT-BUILT $((SECONDS - started))
            return 0
        fi
        echo "mutants: $rule does not build (build-mutants/$name.log); a mutant must" >&2
        return 2
    elif ! ctest --test-dir "$build" -R "$tests" "${only_units[@]}" --stop-on-failure --output-on-failure \
        >"$scratch/$name.log" 2>&1; then
        killer=$(sed -n '/tests FAILED:/,$ s/^[[:space:]]*[0-9]* - \([^ ]*\).*/\1/p' \
            "$scratch/$name.log" | head -n 1)
        [ -n "$killer" ] || killer="(ctest failed)"
    fi
    # Undoing leaves the files newer than their objects: the next build remakes them.
    python3 scripts/mutant.py undo "$source"
    if [ -z "$killer" ]; then
        killer="SURVIVED (log: build-mutants/$name.log)"
        survived=1
    fi
    printf '%-40s %-70s %d\n' "$name" "$killer" $((SECONDS - started))
}

# Runs rules from the queues in one copy: an end-to-end rule whenever the X server is free, else
# another rule, so that no copy waits while there is other work. Exits 1 if a mutant survived, 2
# if a rule is broken.
work() {
    local source=$scratch/$1/src survived=0 n x_server waited=false
    local build=$source/build
    [ "$1" = 1 ] || prepare "$source"
    exec {x_server}>>"$scratch/x_server.lock"
    while :; do
        if flock -n "$x_server" || { $waited && flock "$x_server"; }; then
            n=$(take_next e2e)
            if [ "$n" -lt ${#e2e_rules[@]} ]; then
                run_rule "${e2e_rules[$n]}" || return
                flock -u "$x_server"
                continue
            fi
            flock -u "$x_server"
            $waited && break
        fi
        n=$(take_next unit)
        if [ "$n" -lt ${#unit_rules[@]} ]; then
            run_rule "${unit_rules[$n]}" || return
        else
            # Only end-to-end rules are left, if any: wait for the X server.
            waited=true
        fi
    done
    return "$survived"
}

# An end-to-end run may stop at the first failure that shows the fault.
export VORL_E2E_FAIL_FAST=1
mkdir -p "$scratch"
echo 0 >"$scratch/queue.e2e"
echo 0 >"$scratch/queue.unit"
# The first copy is built alone, and gives the test list; the others then build from the cache.
prepare "$scratch/1/src"
ctest --test-dir "$scratch/1/src/build" --show-only=json-v1 >"$scratch/tests.json"
printf '%-40s %-70s %s\n' mutant "killed by" seconds
pids=()
for worker in $(seq 1 "$workers"); do
    work "$worker" &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || { code=$?; [ "$code" -le "$status" ] || status=$code; }
done
exit "$status"
