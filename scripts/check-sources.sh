#!/usr/bin/env bash
# Checks what the layout of the code promises: every source formatted, Qt only where the folders
# say, the throw engine on the standard library alone, no circle of includes, and no include
# across a layer that the build would let through.
set -euo pipefail
cd "$(dirname "$0")/.."
failed=0
fail() {
    echo "check-sources: $*" >&2
    failed=1
}

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run -Werror "${sources[@]}" || fail "run clang-format -i on the files above"

# Qt belongs to the framework's Qt back end, the settings store and the help viewer (and to the
# tests that drive them, the tool that renders the icon, and the plain Qt dialog that the start-up
# benchmark measures Vorl against); never to the framework's face or the text rules. The face's
# build has no Qt on its include path either.
for file in "${sources[@]}"; do
    case "$file" in
        platform/qt/* | platform/settings/* | help_viewer/* | tests/* | res/write_icon_pngs.cpp | bench/startup/plain_dialog.cpp) continue ;;
    esac
    if grep -nE '^\s*#\s*include\s*<Q' "$file"; then fail "$file: a Qt header outside the framework"; fi
done

# The engine is plain C++: its own headers and the standard library's, which have no extension.
for file in engine/*; do
    while IFS= read -r line; do
        case "$line" in
            *'"engine/'*) ;;
            *'<'*'.'*'>'* | *'"'*) fail "$file: $line" ;;
        esac
    done < <(grep -E '^\s*#\s*include' "$file" || true)
done

python3 scripts/include_cycles.py || fail "a circle of includes"

# The layers as the build holds them: each target compiles against its own include root, which
# reaches no header that a layer below keeps to itself and none of a layer above.
probe_build=build-include-probe
cmake -S . -B "$probe_build" -G Ninja -DBUILD_TESTING=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
    >/dev/null || fail "cannot configure $probe_build"
python3 scripts/include_probe.py "$probe_build" || fail "a layer reaches a header it may not"
exit "$failed"
