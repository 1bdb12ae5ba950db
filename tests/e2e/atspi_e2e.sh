#!/usr/bin/env bash
# What a screen reader hears: the main window's accessible children read over AT-SPI, as Orca
# reads them, from the real program on a private X server and a private session bus.
vorl=$1
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -n "${VORL_OWN_BUS:-}" ] ||
    exec env VORL_OWN_BUS=1 dbus-run-session -- bash "$0" "$@"
source "$(dirname "$0")/x_session.sh"

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
pids+=($!)
# A program that starts before the accessibility bus is up waits for it before it shows.
a11y_bus_up() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress
}
wait_for "the accessibility bus" a11y_bus_up
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$vorl" >"$work/vorl.log" 2>&1 &
pids+=($!)
run=$!
window=$(wait_window Zerure)

tree=$(/usr/bin/python3 "$(dirname "$0")/atspi_tree.py" "$(basename "$vorl")" Zerure) ||
    fail "no accessibility tree: $tree"
# The die buttons are named by their frame first, then by their notations, and belong to one
# group, listed from its last button as screen readers count it; each label and
# frame names its control; a push button's shortcut is the mnemonic that presses it; nothing
# claims to control the dialog.
expected='push button|Hoď|Press=Alt+H
radio button|1k4|labelled-by:Nastav rozsah,1k4|member-of:1k100,1k10,1k8,1k6,1k4|Press
radio button|1k6|checked|labelled-by:Nastav rozsah,1k6|member-of:1k100,1k10,1k8,1k6,1k4|Press
radio button|1k8|labelled-by:Nastav rozsah,1k8|member-of:1k100,1k10,1k8,1k6,1k4|Press
radio button|1k10|labelled-by:Nastav rozsah,1k10|member-of:1k100,1k10,1k8,1k6,1k4|Press
radio button|1k100|labelled-by:Nastav rozsah,1k100|member-of:1k100,1k10,1k8,1k6,1k4|Press
text|Počet kostek:|editable|SetFocus
text|Od:|editable|labelled-by:Od:|SetFocus
text|Do:|editable|labelled-by:Do:|SetFocus
text|Hod:|read-only|SetFocus
push button|Konec|Press=Alt+K
panel|Hod:|label-for:Hod:
panel|Nastav rozsah|label-for:1k4,1k6,1k8,1k10,1k100
panel|Počet kostek:|label-for:Počet kostek:
panel|Rozsah
label|Od:|read-only|label-for:Od:
label|Do:|read-only|label-for:Do:
label|1k4|read-only|label-for:1k4
label|1k6|read-only|label-for:1k6
label|1k8|read-only|label-for:1k8
label|1k10|read-only|label-for:1k10
label|1k100|read-only|label-for:1k100'
[ "$tree" = "$expected" ] || fail "the window as a screen reader reads it:
$tree"

xdotool windowactivate --sync "$window"
keys alt+k
wait_gone Zerure
wait_exit "$run"
echo PASS
