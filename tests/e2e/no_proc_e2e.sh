#!/usr/bin/env bash
# Where the kernel cannot name the program (no /proc, as in some sandboxes): F1 starts the help
# viewer that the build installs, with the installed help file, never one from the folder that
# argv[0] names. The run hides /proc, and puts a stand-in viewer where the build installs it, in
# a mount namespace of its own, which needs root: the test's own, or sudo's without a password.
vorl=$1 installed=$2 # the program as the build installs it
if [ "$(id -u)" = 0 ]; then
    as_root=()
elif sudo -n true 2>/dev/null; then
    as_root=(sudo -n)
else
    echo "SKIP: hiding /proc needs root, or sudo without a password"
    exit 77
fi
source "$(dirname "$0")/x_session.sh"
folder=$(dirname "$installed")
[ -d "$(dirname "$folder")" ] || fail "no folder $(dirname "$folder") to put a stand-in viewer in"

# The program copied beside a decoy viewer, as a sandbox might start it.
mkdir "$work/decoy"
cp "$vorl" "$work/decoy/vorl"
printf '#!/bin/sh\ntouch "%s"\n' "$work/decoy-ran" >"$work/decoy/vorl-help"
printf '#!/bin/sh\nprintf "%%s\\n" "$0" "$@" >"%s"\ncat >/dev/null\n' "$work/asked" >"$work/stand-in"
chmod +x "$work/decoy/vorl-help" "$work/stand-in"

# The mounts below must never reach this machine's own namespace: they are made private, or,
# where / is no mount point of its own (in a chroot), they are left as they are only when no
# mount is shared with another namespace.
propagation=unchanged
grep -q ' shared:' /proc/self/mountinfo && propagation=private
"${as_root[@]}" unshare --mount --propagation "$propagation" -- sh -c '
    folder=$1 stand_in=$2 user=$3 group=$4
    shift 4
    mount -t tmpfs none "$(dirname "$folder")" && mkdir "$folder" &&
        cp "$stand_in" "$folder/vorl-help" && mount -t tmpfs none /proc &&
        exec setpriv --reuid="$user" --regid="$group" --clear-groups -- "$@"
' sh "$folder" "$work/stand-in" "$(id -u)" "$(id -g)" \
    env DISPLAY="$DISPLAY" XDG_CONFIG_HOME="$XDG_CONFIG_HOME" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
    "$work/decoy/vorl" >"$work/vorl.log" 2>&1 &
run=$!
window=$(wait_window Zerure)
xdotool windowactivate --sync "$window"
keys F1
wait_for "a viewer to start" bash -c "test -s '$work/asked' || test -e '$work/decoy-ran'"
[ ! -e "$work/decoy-ran" ] || fail "F1 started the viewer beside the copy"
asked=$(head -n 2 "$work/asked")
[ "$asked" = "$folder/vorl-help"$'\n'"$folder/vorl.HLP" ] || fail "F1 started: $asked"
xdotool windowactivate --sync "$window"
keys Escape
wait_gone Zerure
wait_exit "$run"
echo "PASS"
