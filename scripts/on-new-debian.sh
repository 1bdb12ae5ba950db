#!/usr/bin/env bash
# Runs a command on a newcomer's machine: a new Debian 12 made for this run (the point release
# alone: bookworm, main, no updates), an ordinary user with sudo, an X server with a window
# manager standing in for the desktop, and this repository's HEAD cloned into the user's home
# (only committed work goes in). The command runs there as that user, from the clone, with
# DISPLAY set and the caller's CI passed on; the script exits with the command's status.
#
# The system is made with mmdebstrap from the mirror in this machine's own apt sources, in a
# folder under /var/tmp that goes again at the end, inside private mount and process namespaces:
# nothing that the command installs or starts outlives it or reaches this machine. Needs root.
#   bash scripts/on-new-debian.sh 'COMMAND'
set -euo pipefail
command=${1:?usage: on-new-debian.sh COMMAND}
source=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
if [ "$(id -u)" -ne 0 ]; then
    exec sudo --preserve-env=CI bash "$0" "$@"
fi

source "$(dirname "$0")/debian_mirror.sh"
mirror=$(debian_mirror)
[ -n "$mirror" ] || {
    echo "on-new-debian: no Debian mirror in this machine's apt sources" >&2
    exit 2
}
command -v mmdebstrap >/dev/null || {
    apt-get update -q >/dev/null
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends mmdebstrap >/dev/null
}

root=$(mktemp -d /var/tmp/new-debian-XXXXXX)
# The namespaces took their mounts with them; only the folder is left.
trap 'rm -rf --one-file-system "$root"' EXIT
echo "on-new-debian: making Debian 12 from $mirror in $root" >&2
started=$SECONDS
mmdebstrap --quiet --variant=apt --include=sudo,git,xvfb,openbox,xdotool \
    bookworm "$root" "deb $mirror bookworm main"
echo "on-new-debian: made in $((SECONDS - started)) s" >&2

cp /etc/resolv.conf "$root/etc/resolv.conf"
printf '127.0.0.1\tlocalhost\n127.0.1.1\t%s\n' "$(hostname)" >"$root/etc/hosts"
chroot "$root" useradd --create-home --shell /bin/bash newcomer
echo 'newcomer ALL=(ALL) NOPASSWD: ALL' >"$root/etc/sudoers.d/newcomer"
git clone --quiet "$source" "$root/home/newcomer/vorl"
chroot "$root" chown -R newcomer: /home/newcomer/vorl

cat >"$root/home/newcomer/session.sh" <<EOF
set -euo pipefail
export LANG=C.UTF-8 DISPLAY=:7 ${CI:+CI=$CI}
# What a desktop login gives: a private runtime folder.
export XDG_RUNTIME_DIR=\$(mktemp -d)
Xvfb :7 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
until xdotool getdisplaygeometry >/dev/null 2>&1; do
    kill -0 \$! 2>/dev/null || { echo "on-new-debian: Xvfb ended" >&2; exit 2; }
    sleep 0.1
done
openbox >/dev/null 2>&1 &
cd ~/vorl
$command
EOF

# The command's processes end with it: it is the first process of its namespace.
unshare --mount --pid --fork --propagation private bash -s "$root" <<'EOF'
set -euo pipefail
root=$1
mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys"
mount --rbind /dev "$root/dev"
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
mount -t tmpfs tmpfs "$root/dev/shm"
exec chroot "$root" su --login newcomer --command 'bash ~/session.sh'
EOF
