#!/usr/bin/env bash
# Vorl.exe and the suites that need no toolkit, cross-built for 64-bit Windows with MinGW-w64
# (preset windows, in build-windows/), run under Wine in a prefix of their own, with one
# wineserver and one private X server kept for the stage, since the back end's suites make
# windows; Vorl.exe is driven on an X server of its own. Then the checks of what ships:
# Vorl.exe needs no DLL that Windows lacks, and a second build in another folder gives the same
# bytes. Last, the faults of tests/mutants/windows go into that second tree one at a time, and
# the tests each one names must fail.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine64 python3 xvfb
export WINEPREFIX=$PWD/build-windows/wine WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
# One X server for the stage: Wine's desktop process stays on the display it started with, and
# every later program would wait for it if that display went away.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -noreset -screen 0 1280x800x24 -nolisten tcp \
    >build-windows/xvfb.log 2>&1 &
xvfb=$!
trap 'kill "$xvfb" || true' EXIT
read -r -t 60 -u "$displayfd" display || { echo "Xvfb did not start" >&2 && exit 1; }
export DISPLAY=:$display
/usr/lib/wine/wineserver -p
trap '/usr/lib/wine/wineserver -k || true; kill "$xvfb" || true' EXIT
# The prefix and Wine's services start once, here: started by a test, the services would hold
# CTest's output pipe open, and CTest would wait for them for ever.
/usr/lib/wine/wine64 wineboot --init
# Wine ends its desktop process when the last window goes, and starting it again costs seconds for
# each test program; a window kept open for the stage keeps it.
/usr/lib/wine/wine64 notepad >build-windows/keeper.log 2>&1 &
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake --preset windows -DVORL_WERROR="$werror"
cmake --build --preset windows
ctest --preset windows -j "$(nproc)"

zip=$(echo build-windows/Vorl-*-windows.zip)
# Every DLL Vorl.exe imports comes with Windows.
imports=$(x86_64-w64-mingw32-objdump -p build-windows/app/Vorl.exe | sed -n 's/^\tDLL Name: //p')
for dll in $imports; do
    case ${dll,,} in
        kernel32.dll | user32.dll | gdi32.dll | shell32.dll | comctl32.dll | ole32.dll | msvcrt.dll) ;;
        *) echo "Vorl.exe imports $dll, which Windows does not ship" >&2 && exit 1 ;;
    esac
done
# The same sources in another folder, built in another folder, give the same program and zip.
again=$PWD/build-windows/again
rm -rf "$again"
python3 scripts/mutant.py sync "$again/src"
(cd "$again/src" && cmake --preset windows >/dev/null && cmake --build --preset windows >/dev/null)
cmp build-windows/app/Vorl.exe "$again/src/build-windows/app/Vorl.exe"
cmp "$zip" "$again/src/$zip"
echo "windows: $zip holds $(python3 -m zipfile -l "$zip" | awk "NR > 1 {print \$1}" | tr "\n" " ")and builds the same from another folder"

survived=0
printf '%-40s %-70s %s\n' mutant "killed by" seconds
for rule in tests/mutants/windows/*.mutant; do
    name=$(basename "$rule" .mutant)
    tests=$(python3 scripts/mutant.py tests "$rule")
    started=$SECONDS
    python3 scripts/mutant.py apply "$rule" "$again/src"
    if ! cmake --build "$again/src/build-windows" >"$again/$name.log" 2>&1; then
        echo "mutants: $rule does not build ($again/$name.log); a mutant must" >&2
        exit 2
    fi
    killer="SURVIVED (log: $again/$name.log)"
    if ! ctest --test-dir "$again/src/build-windows" -R "$tests" --stop-on-failure \
        >"$again/$name.log" 2>&1; then
        killer=$(sed -n '/tests FAILED:/,$ s/^[[:space:]]*[0-9]* - \([^ ]*\).*/\1/p' \
            "$again/$name.log" | head -n 1)
        [ -n "$killer" ] || killer="(ctest failed)"
    else
        survived=1
    fi
    python3 scripts/mutant.py undo "$again/src"
    printf '%-40s %-70s %d\n' "$name" "$killer" $((SECONDS - started))
done
exit "$survived"
