# Sourced by the Wayland end-to-end tests: a private headless sway, with a virtual keyboard that
# stays for the test, and helpers that act and look the way a user does: wtype for keys, sway's
# seat for the pointer, its tree for what is shown and focused. Everything started here ends with
# the test.

source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
describe_session() {
    swaymsg -t get_tree 2>&1 | sway_windows || true
    ps aux | grep -E "vorl|sway|wtype" | grep -v grep || true
}

# The toplevel windows of sway's tree on its input, one per line: title, app id, shell,
# focused or not, the rectangle as "left top width height", and the border that sway draws
# ("normal" with a title bar, "csd" where the client draws its own).
sway_windows() {
    python3 -c '
import json, sys
def walk(node):
    if node.get("type") in ("con", "floating_con") and node.get("app_id") is not None:
        r = node["rect"]
        print("\t".join([node["name"] or "", node["app_id"], node.get("shell", ""),
                         "focused" if node["focused"] else "-",
                         "%d %d %d %d" % (r["x"], r["y"], r["width"], r["height"]),
                         node.get("border", "")]))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}
# The line of sway_windows for the window with this exact title.
window_line() { swaymsg -t get_tree | sway_windows | awk -F'\t' -v title="$1" '$1 == title' | grep .; }
window_field() { window_line "$1" | cut -f "$2"; }
focused() { [ "$(window_field "$1" 4)" = focused ]; }
shown() { window_line "$1" >/dev/null; }
not_shown() { ! shown "$1"; }
wait_shown() { wait_for "a window '$1'" shown "$1"; }
wait_focused() { wait_for "the window '$1' to have the focus" focused "$1"; }
wait_gone() { wait_for "the window '$1' to close" not_shown "$1"; }
wait_exit() {
    wait_for "process $1 to end" bash -c "! kill -0 $1"
    wait "$1" || fail "process $1 ended with status $?"
}

keys() { wtype "$@"; }
# Clicks with the first button at the screen's point "x y".
click_at() {
    swaymsg seat seat0 cursor set "$1" "$2" >/dev/null
    swaymsg seat seat0 cursor press button1 >/dev/null
    swaymsg seat seat0 cursor release button1 >/dev/null
}

printf 'output HEADLESS-1 resolution 1280x800\n%s\n' \
    "# Activation requests of a visible window are honoured, as a desktop's compositor does." \
    'focus_on_window_activation smart' >"$work/sway.conf"
# sway refuses to run as root; in a user namespace of its own it runs as nobody.
as_user=()
[ "$(id -u)" -ne 0 ] || as_user=(unshare --user)
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    "${as_user[@]}" sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
sway_pid=$!
pids+=("$sway_pid")
sway_socket() { ls "$XDG_RUNTIME_DIR"/wayland-? >/dev/null 2>&1 && ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock; }
wait_for "sway" sway_socket
WAYLAND_DISPLAY=$(basename "$(ls "$XDG_RUNTIME_DIR"/wayland-?)")
SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock)
export WAYLAND_DISPLAY SWAYSOCK
unset DISPLAY
wait_for "sway's outputs" swaymsg -t get_outputs
# A seat keeps a keyboard only while a virtual one is connected.
wtype -s 86400000 '' 2>"$work/wtype.log" &
pids+=($!)
has_keyboard() { swaymsg -t get_inputs | grep -q '"type": "keyboard"'; }
wait_for "the virtual keyboard" has_keyboard
