#!/usr/bin/env bash
# Breaks Vorl on purpose, one fault at a time, and fails unless the tests catch every fault.
# Each patch in tests/mutants/ starts with two lines: "# <the fault>" and "# tests: <a ctest -R
# pattern>" naming the tests that must catch it. The patches go into a scratch copy of the tree
# (build-mutants/src), which is rebuilt only where a patch touched it; a patch must build. The
# unit suites run there, and an end-to-end test only for a patch that names one, since only the
# real program shows some faults. Prints a table: mutant, the test that killed it, seconds.
#   bash scripts/mutants.sh [<patch>...]
set -euo pipefail
cd "$(dirname "$0")/.."
scratch=$PWD/build-mutants
source=$scratch/src
# Laid out as the tree is, so that the compiler cache serves the copy what build/ compiled.
build=$source/build
targets=(engine_tests platform_tests dialogs_tests compositor_decorations_tests profile_writer)
programs=(vorl vorl-help)
source scripts/compiler-cache.sh

patches=("$@")
[ ${#patches[@]} -gt 0 ] || patches=(tests/mutants/*.patch)

# A fresh copy of the tracked files; unchanged files keep their times, so only what differs
# from the last run is rebuilt. Objects built from a mutant stay until the run's last rebuild,
# and the copied times would hide them, so the build of a run cut off before that goes.
applied=$scratch/applied
if [ -e "$applied" ]; then rm -rf "$build" "$applied"; fi
mkdir -p "$source"
git ls-files -z | tar --null -cf - -T - | tar -xf - -C "$source"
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
        names.update(["vorl", "vorl-help"] if program == "bash" else [program])
print(" ".join(sorted(names)))
PY
}

survived=0
printf '%-40s %-70s %s\n' mutant "killed by" seconds
for patch in "${patches[@]}"; do
    name=$(basename "$patch" .patch)
    tests=$(sed -n 's/^# tests: //p' "$patch")
    read -r -a built <<<"$(runners "$tests")"
    if [ ${#built[@]} = 0 ]; then
        echo "mutants: $patch names no test that exists: '$tests'" >&2
        exit 1
    fi
    only_units=(-LE e2e -E '^end_to_end' -j "$(nproc)" --timeout 20)
    [[ $tests == *end_to_end* ]] && only_units=()
    started=$SECONDS
    if ! patch -s --no-backup-if-mismatch -p1 -d "$source" --dry-run <"$patch" >/dev/null; then
        echo "mutants: $patch no longer applies; update it to the code it breaks" >&2
        exit 1
    fi
    echo "$patch" >"$applied"
    patch -s --no-backup-if-mismatch -p1 -d "$source" <"$patch"
    killer=
    if ! cmake --build "$build" --target "${built[@]}" >"$scratch/$name.log" 2>&1; then
        patch -s --no-backup-if-mismatch -R -p1 -d "$source" <"$patch"
        echo "mutants: $patch does not build (build-mutants/$name.log); a mutant must" >&2
        exit 1
    elif ! ctest --test-dir "$build" -R "$tests" "${only_units[@]}" --stop-on-failure \
        >"$scratch/$name.log" 2>&1; then
        killer=$(sed -n '/tests FAILED:/,$ s/^[[:space:]]*[0-9]* - \([^ ]*\).*/\1/p' \
            "$scratch/$name.log" | head -n 1)
        [ -n "$killer" ] || killer="(ctest failed)"
    fi
    # Reverting leaves the files newer than their objects: the next build remakes them.
    patch -s --no-backup-if-mismatch -R -p1 -d "$source" <"$patch"
    if [ -z "$killer" ]; then
        killer="SURVIVED (log: build-mutants/$name.log)"
        survived=1
    fi
    printf '%-40s %-70s %d\n' "$name" "$killer" $((SECONDS - started))
done
cmake --build "$build" --target "${targets[@]}" "${programs[@]}" >/dev/null
rm -f "$applied"
exit "$survived"
