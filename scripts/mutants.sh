#!/usr/bin/env bash
# Breaks Vorl on purpose, one fault at a time, and fails unless the tests catch every fault.
# Each rule in tests/mutants/ (the format is scripts/mutant.py's) names the fault, the tests that
# must catch it, and the text it changes. The rules go into a scratch copy of the tree
# (build-mutants/src), which is rebuilt only where a rule touched it; a mutant must build. The
# unit suites run there, and an end-to-end test only for a rule that names one, since only the
# real program shows some faults. Prints a table: mutant, the test that killed it, seconds.
#   bash scripts/mutants.sh [<rule>...]
set -euo pipefail
cd "$(dirname "$0")/.."
scratch=$PWD/build-mutants
source=$scratch/src
# Laid out as the tree is, so that the compiler cache serves the copy what build/ compiled.
build=$source/build
targets=(engine_tests text_tests platform_tests dialogs_tests compositor_decorations_tests profile_writer)
programs=(vorl vorl-help e2e_layout)
source scripts/compiler-cache.sh

rules=("$@")
[ ${#rules[@]} -gt 0 ] || rules=(tests/mutants/*.mutant)

# A copy of the tracked files in which only what differs from the last run is written anew, so
# that only that is rebuilt, also after a run that was cut off with a mutant in place.
mkdir -p "$source"
python3 scripts/mutant.py sync "$source"
# Built as build/ is, so that the first build comes from the cache; then only what a mutant
# changes is compiled again.
(cd "$source" && cmake --preset default "${cache_launcher[@]}" >/dev/null)
cmake --build "$build" --target "${targets[@]}" "${programs[@]}" >/dev/null
# The programs that run the tests a pattern names: a mutant rebuilds only those.
ctest --test-dir "$build" --show-only=json-v1 >"$scratch/tests.json"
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

# An end-to-end run may stop at the first failure that shows the fault.
export VORL_E2E_FAIL_FAST=1
survived=0
printf '%-40s %-70s %s\n' mutant "killed by" seconds
for rule in "${rules[@]}"; do
    name=$(basename "$rule" .mutant)
    tests=$(python3 scripts/mutant.py tests "$rule")
    read -r -a built <<<"$(runners "$tests")"
    if [ ${#built[@]} = 0 ]; then
        echo "mutants: $rule names no test that exists: '$tests'" >&2
        exit 1
    fi
    only_units=(-LE e2e -E '^end_to_end' -j "$(nproc)" --timeout 20)
    [[ $tests == *end_to_end* ]] && only_units=()
    started=$SECONDS
    if ! python3 scripts/mutant.py apply "$rule" "$source"; then
        echo "mutants: $rule no longer applies; update it to the code it breaks" >&2
        exit 1
    fi
    killer=
    if ! cmake --build "$build" --target "${built[@]}" >"$scratch/$name.log" 2>&1; then
        python3 scripts/mutant.py undo "$source"
        echo "mutants: $rule does not build (build-mutants/$name.log); a mutant must" >&2
        exit 1
    elif ! ctest --test-dir "$build" -R "$tests" "${only_units[@]}" --stop-on-failure \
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
done
cmake --build "$build" --target "${targets[@]}" "${programs[@]}" >/dev/null
exit "$survived"
