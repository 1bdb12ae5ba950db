#!/usr/bin/env bash
# The Debian package as a user meets it: it holds what a desktop needs, its desktop entry,
# metadata and manual pages validate, and the program it holds starts the dialog from its menu
# entry's command. Nothing is installed on this machine: the package is unpacked into a folder.
# Under CI=true it is also installed with apt-get and removed without a trace, but only on a
# machine where no vorl package was installed before.
#   package_check.sh <vorl_*.deb>
deb=$(realpath "$1")
source "$(dirname "$0")/x_session.sh"
echo "package: $deb"

root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb cannot unpack $deb"
programs=$(cd "$root" && echo usr/lib/*/vorl)
for path in usr/games/vorl "$programs/vorl" "$programs/vorl-help" "$programs/vorl.HLP" \
    usr/share/applications/vorl.desktop usr/share/man/man6/vorl.6.gz usr/share/man/cs/man6/vorl.6.gz \
    usr/share/icons/hicolor/32x32/apps/vorl.png usr/share/icons/hicolor/scalable/apps/vorl.svg \
    usr/share/doc/vorl/copyright usr/share/doc/vorl/changelog.gz; do
    [ -e "$root/$path" ] || fail "the package lacks /$path: $(dpkg-deb -c "$deb")"
done
desktop-file-validate "$root/usr/share/applications/vorl.desktop" || fail "desktop entry"
# Without Qt's Wayland platform, Vorl would run through Xwayland on a Wayland desktop.
recommends=$(dpkg-deb -f "$deb" Recommends)
[[ ", $recommends," == *", qt6-wayland,"* ]] || fail "the package does not recommend qt6-wayland: $recommends"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml || fail "AppStream metadata"
for page in "$root/usr/share/man/man6/vorl.6.gz" "$root/usr/share/man/cs/man6/vorl.6.gz"; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man $page: $warnings"
done
# One version everywhere: the package's, from the changelog.
version=$(dpkg-deb -f "$deb" Version)
heading=$(zcat "$root/usr/share/man/man6/vorl.6.gz" | sed -n 1p)
[[ "$heading" == *"\"Vorl $version\""* ]] || fail "the manual page is not of version $version: $heading"
grep -qF "<release version=\"$version\"" "$root"/usr/share/metainfo/*.metainfo.xml ||
    fail "the metadata's release is not $version"
command=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/vorl.desktop")

# Runs the menu entry's command with the games folder on the path, as a desktop session has it,
# and closes the dialog again.
start_and_close() {
    PATH="$1/games:$PATH" $command >"$work/vorl.log" 2>&1 &
    pids+=($!)
    local window
    window=$(wait_window Zerure)
    # Read whole first: grep -q would stop reading early, and the hundreds of kilobytes still to
    # come would end xprop with SIGPIPE, which pipefail counts as a failure.
    local icons
    icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u)
    [[ "$icons" == *'Icon (128 x 128)'* ]] || fail "no large icon for high-DPI desktops: $icons"
    xdotool windowactivate --sync "$window"
    keys Escape
    wait_gone Zerure
    wait_exit "${pids[-1]}"
}
start_and_close "$root/usr"
echo "PASS: the unpacked package starts"

[ "${CI:-}" = true ] || exit 0
if dpkg-query -W -f='${Status}' vorl 2>/dev/null | grep -qv '^unknown\|not-installed'; then
    echo "SKIP: install check: a vorl package is on this machine already, and it stays"
    exit 0
fi
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
# Whatever happens from here on, the package this test installed goes again.
purge() { "${as_root[@]}" apt-get remove --purge -y vorl >"$work/remove.log" 2>&1; }
trap 'purge || true; cleanup' EXIT
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y "$deb" >"$work/install.log" 2>&1 ||
    fail "apt-get install: $(tail -5 "$work/install.log")"
mapfile -t files < <(dpkg -L vorl | while read -r path; do [ -d "$path" ] || echo "$path"; done)
start_and_close /usr
AUTOPKGTEST_TMP="$work/autopkgtest" bash -c 'mkdir "$AUTOPKGTEST_TMP" && exec "$0"' \
    "$(dirname "$0")/../../debian/tests/start-and-close" || fail "the autopkgtest"
purge || fail "apt-get remove: $(tail -5 "$work/remove.log")"
trap cleanup EXIT
for path in "${files[@]}"; do
    [ -e "$path" ] || [ -L "$path" ] && fail "left behind: $path"
done
echo "PASS: ${#files[@]} files installed and removed"
