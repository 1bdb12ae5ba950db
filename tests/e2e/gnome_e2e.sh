#!/usr/bin/env bash
# Vorl on GNOME's compositor: a headless mutter, which draws no title bars for Wayland clients and
# serves X through Xwayland. Started as a GNOME session starts it, with both displays named and
# no platform chosen, Vorl takes X, so that GNOME frames its windows: the dialog can be minimised
# and closed but not maximised, the about box only closed, a click on the dialog leaves the box
# active, the dialog and the help viewer are both Vorl by their class, and a second F1 brings
# the viewer forward.
vorl=$1
[ -n "${VORL_OWN_BUS:-}" ] || exec env VORL_OWN_BUS=1 dbus-run-session -- bash "$0" "$@"
source "$(dirname "$0")/desktop_session.sh"
describe_session() {
    [ -z "${DISPLAY:-}" ] || xwininfo -root -tree 2>&1 | head -30 || true
    ps aux | grep -E "vorl|mutter|Xwayland" | grep -v grep || true
}

mutter --headless --wayland --wayland-display=vorl-gnome --virtual-monitor 1280x1024 \
    >"$work/mutter.log" 2>&1 &
pids+=($!)
x_display_named() { grep -q "Using public X11 display :[0-9]*," "$work/mutter.log"; }
wait_for "mutter's X display" x_display_named
wait_for "mutter's Wayland display" test -S "$XDG_RUNTIME_DIR/vorl-gnome"
DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\),.*/\1/p' "$work/mutter.log")
XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.*)
export DISPLAY XAUTHORITY WAYLAND_DISPLAY=vorl-gnome

visible_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 | grep .; }
wait_window() {
    wait_for "an X window '$1'" visible_window "$1"
    visible_window "$1"
}
keys() { xdotool key --delay 30 "$@"; }
active_is() { xprop -root _NET_ACTIVE_WINDOW | grep -q "$(printf '0x%x$' "$1")"; }
class_is_vorls() {
    [ "$(xprop -id "$1" WM_CLASS)" = 'WM_CLASS(STRING) = "vorl", "vorl"' ] ||
        fail "$2 is not Vorl's by its class: $(xprop -id "$1" WM_CLASS)"
}
# What the window manager lets the user do with a window, as the atoms' last words.
actions_of() {
    xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -o '_NET_WM_ACTION_[A-Z_]*' |
        sed 's/_NET_WM_ACTION_//' | sort | tr '\n' ' '
}
framed() { xprop -id "$1" _NET_FRAME_EXTENTS | grep -q '= [0-9]*, [0-9]*, [1-9]'; }

"$vorl" >"$work/vorl.log" 2>&1 &
pids+=($!)
run=$!
# Only an X client is seen on Xwayland's display.
dialog=$(wait_window Zerure)
wait_for "GNOME to frame the dialog with a title bar" framed "$dialog"
class_is_vorls "$dialog" "the dialog"
[ "$(actions_of "$dialog")" = "ABOVE BELOW CHANGE_DESKTOP CLOSE MINIMIZE MOVE SHADE " ] ||
    fail "GNOME offers these for the dialog: $(actions_of "$dialog")"

# The about box, from the menu of the dialog's background.
xdotool windowactivate --sync "$dialog"
height=$(xwininfo -id "$dialog" | awk '/Height:/ {print $2}')
width=$(xwininfo -id "$dialog" | awk '/Width:/ {print $2}')
vorl_windows() { xdotool search --onlyvisible --pid "$run" 2>/dev/null | wc -l; }
more_windows_than() { [ "$(vorl_windows)" -gt "$1" ]; }
before=$(vorl_windows)
xdotool mousemove --window "$dialog" 8 $((height - 30)) click 3
wait_for "the dialog's menu" more_windows_than "$before"
keys Up Return
about=$(wait_window "O programu Vorl")
wait_for "GNOME to frame the about box" framed "$about"
wait_for "the about box to be active" active_is "$about"
[ "$(actions_of "$about")" = "ABOVE BELOW CHANGE_DESKTOP CLOSE MOVE SHADE " ] ||
    fail "GNOME offers these for the about box: $(actions_of "$about")"
xdotool mousemove --window "$dialog" $((width / 2)) $((height - 8)) click 1
wait_for "the about box to be active after a click on the dialog" active_is "$about"
keys Escape
wait_for "the about box to close" bash -c "! xdotool search --onlyvisible --name '^O programu Vorl$'"

# The help viewer is Vorl too, and each further F1 brings it forward: GNOME lets a window come
# forward only for a request that carries the time of the user's press.
wait_for "the dialog to be active" active_is "$dialog"
keys F1
viewer=$(wait_window "Nápověda k programu Vorl")
class_is_vorls "$viewer" "the help viewer"
for press in 2 3; do
    xdotool windowactivate --sync "$dialog"
    wait_for "the dialog to be active before F1 number $press" active_is "$dialog"
    keys F1
    wait_for "F1 number $press to bring the viewer forward" active_is "$viewer"
done
xprop -id "$viewer" _NET_WM_STATE | grep -q DEMANDS_ATTENTION &&
    fail "the viewer came forward, yet asks for attention"

xdotool windowactivate --sync "$dialog"
keys alt+k
wait_for "Vorl to end" bash -c "! kill -0 $run"
wait "$run" || fail "Vorl ended with status $?"
echo PASS
