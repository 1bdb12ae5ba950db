#!/usr/bin/env bash
# Vorl.exe and the suites that need no toolkit, cross-built for 64-bit Windows with MinGW-w64
# (preset windows, in build-windows/), run under Wine in a prefix of their own, with one
# wineserver kept for the stage and stopped at its end; the suites that make windows get a
# private X server, and Vorl.exe is driven on one of its own. Then the checks of what ships:
# Vorl.exe needs no DLL that Windows lacks, and a second build in another folder gives the same
# bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine64 python3 xvfb xauth
export WINEPREFIX=$PWD/build-windows/wine WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver -p
trap '/usr/lib/wine/wineserver -k || true' EXIT
# The prefix and Wine's services start once, here: started by a test, the services would hold
# CTest's output pipe open, and CTest would wait for them for ever.
/usr/lib/wine/wine64 wineboot --init
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake --preset windows -DVORL_WERROR="$werror"
cmake --build --preset windows
xvfb-run -a -s "-screen 0 1280x800x24" ctest --preset windows -j "$(nproc)"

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
again=build-windows/again
rm -rf "$again"
mkdir -p "$again/src"
git ls-files -z | xargs -0 cp --parents -t "$again/src"
(cd "$again/src" && cmake --preset windows -DBUILD_TESTING=OFF >/dev/null &&
    cmake --build --preset windows --target windows_zip >/dev/null)
cmp build-windows/app/Vorl.exe "$again/src/build-windows/app/Vorl.exe"
cmp "$zip" "$again/src/$zip"
rm -rf "$again"
echo "windows: $zip holds $(python3 -m zipfile -l "$zip" | awk "NR > 1 {print \$1}" | tr "\n" " ")and builds the same from another folder"
