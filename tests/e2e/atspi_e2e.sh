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
expected='push button|Hoď
radio button|1k4
radio button|1k6|checked
radio button|1k8
radio button|1k10
radio button|1k100
text|Počet kostek:|editable
text|Od:|editable
text|Do:|editable
text|Hod:|read-only
push button|Konec
panel|Hod:
panel|Nastav rozsah
panel|Počet kostek:
panel|Rozsah
label|Od:|read-only
label|Do:|read-only
label|1k4|read-only
label|1k6|read-only
label|1k8|read-only
label|1k10|read-only
label|1k100|read-only'
[ "$tree" = "$expected" ] || fail "the window as a screen reader reads it:
$tree"

xdotool windowactivate --sync "$window"
keys alt+k
wait_gone Zerure
wait_exit "$run"
echo PASS
