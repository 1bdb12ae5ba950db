#!/usr/bin/env bash
# Breaks Vorl on purpose, one fault at a time, and fails unless the tests catch every fault.
# Each rule in tests/mutants/ (the format is scripts/mutant.py's) names the fault, the tests that
# must catch it, and the text it changes. A rule goes into a scratch copy of the tree
# (build-mutants/<worker>/src), which is rebuilt only where a rule touched it; a mutant must
# build. The unit suites run there, and an end-to-end test only for a rule that names one, since
# only the real program shows some faults. A mutant mostly waits on one compiler or one test, so
# one copy per core takes the rules from a shared queue; the end-to-end runs, which each want an
# X server to themselves, take turns. Prints a table: mutant, the test that killed it, seconds.
#   bash scripts/mutants.sh [<rule>...]
set -euo pipefail
cd "$(dirname "$0")/.."
scratch=$PWD/build-mutants
targets=(engine_tests text_tests platform_tests dialogs_tests compositor_decorations_tests profile_writer)
programs=(vorl vorl-help e2e_layout plain_radio)
source scripts/compiler-cache.sh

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

# The queue: the number of the next rule to take.
take_next() {
    local lock n
    exec {lock}>>"$scratch/queue.lock"
    flock "$lock"
    n=$(<"$scratch/queue.next")
    echo $((n + 1)) >"$scratch/queue.next"
    exec {lock}>&-
    echo "$n"
}

# Runs rules from the queue in one copy. Exits 1 if a mutant survived, 2 if a rule is broken.
work() {
    local source=$scratch/$1/src survived=0 n rule name tests built only_units started killer
    local build=$source/build
    [ "$1" = 1 ] || prepare "$source"
    while n=$(take_next) && [ "$n" -lt ${#rules[@]} ]; do
        rule=${rules[$n]}
        name=$(basename "$rule" .mutant)
        tests=$(python3 scripts/mutant.py tests "$rule")
        read -r -a built <<<"$(runners "$tests")"
        if [ ${#built[@]} = 0 ]; then
            echo "mutants: $rule names no test that exists: '$tests'" >&2
            return 2
        fi
        only_units=(-LE e2e -E '^end_to_end' -j "$test_jobs" --timeout 20)
        serial=()
        if [[ $tests == *end_to_end* ]]; then
            only_units=()
            serial=(flock "$scratch/x_server.lock")
        fi
        started=$SECONDS
        if ! python3 scripts/mutant.py apply "$rule" "$source"; then
            echo "mutants: $rule no longer applies; update it to the code it breaks" >&2
            return 2
        fi
        killer=
        if ! cmake --build "$build" --target "${built[@]}" >"$scratch/$name.log" 2>&1; then
            python3 scripts/mutant.py undo "$source"
            echo "mutants: $rule does not build (build-mutants/$name.log); a mutant must" >&2
            return 2
        elif ! "${serial[@]}" ctest --test-dir "$build" -R "$tests" "${only_units[@]}" \
            --stop-on-failure >"$scratch/$name.log" 2>&1; then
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
    done
    return "$survived"
}

# An end-to-end run may stop at the first failure that shows the fault.
export VORL_E2E_FAIL_FAST=1
mkdir -p "$scratch"
echo 0 >"$scratch/queue.next"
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
