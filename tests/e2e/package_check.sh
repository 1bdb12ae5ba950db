#!/usr/bin/env bash
# The Debian package as a user meets it: its desktop entry, metadata and manual pages validate;
# it installs with apt-get, its menu entry starts the dialog, and it removes without a trace.
# Needs root (or sudo) and a built tree:  package_check.sh <build folder>
build=$(realpath "$1")
source "$(dirname "$0")/x_session.sh"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

rm -f "$build"/vorl_*.deb
(cd "$build" && cpack -G DEB >"$work/cpack.log") || fail "cpack: $(cat "$work/cpack.log")"
deb=$(ls "$build"/vorl_*.deb)
echo "package: $deb"

stage="$work/stage"
cmake --install "$build" --prefix "$stage" >/dev/null
desktop-file-validate "$stage/share/applications/vorl.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$stage"/share/metainfo/*.metainfo.xml || fail "AppStream metadata"
for page in "$stage/share/man/man6/vorl.6" "$stage/share/man/cs/man6/vorl.6"; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man $page: $warnings"
done

DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y "$deb" >"$work/install.log" 2>&1 ||
    fail "apt-get install: $(tail -5 "$work/install.log")"
mapfile -t files < <(dpkg -L vorl | while read -r path; do [ -d "$path" ] || echo "$path"; done)

# The menu entry's command, as a desktop would run it.
command=$(sed -n 's/^Exec=//p' /usr/share/applications/vorl.desktop)
$command >"$work/vorl.log" 2>&1 &
pids+=($!)
window=$(wait_window Zerure)
xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (128 x 128)' || fail "no large icon for high-DPI desktops"
xdotool windowactivate --sync "$window"
keys Escape
wait_gone Zerure

"${as_root[@]}" apt-get remove --purge -y vorl >"$work/remove.log" 2>&1 || fail "apt-get remove"
for path in "${files[@]}"; do
    [ -e "$path" ] || [ -L "$path" ] && fail "left behind: $path"
done
echo "PASS: ${#files[@]} files installed and removed"
