#!/usr/bin/env bash
# The same throw on two builds of Vorl, each started with the clock stopped at one moment: the
# window opens, a throw of 2097153 eight-sided dice gives the same sum on both, and Esc closes
# the dialog and keeps the settings. The arm64 build runs under qemu-user.
#   cross_throw_e2e.sh <native vorl> <arm64 vorl>
native=$(realpath "$1")
arm64=$(realpath "$2")
source "$(dirname "$0")/x_session.sh"

# Time stands still for the program's calendar clock, which seeds the dice; its timers run.
export FAKETIME="2026-12-16 12:00:00" FAKETIME_DONT_FAKE_MONOTONIC=1
faketime_for() { echo "/usr/lib/$1/faketime/libfaketime.so.1"; }

# Clicks the notation of the third die row, 1k8's, at its middle.
click_eight() { click_control "$1" "${layout_die_notations[2]}"; }

# Throws on one build, started by the command given, and leaves the sum in $thrown.
throw_on() {
    local name=$1
    shift
    export XDG_CONFIG_HOME="$work/$name"
    mkdir -p "$XDG_CONFIG_HOME"
    printf '[ZERURE]\nzerure=0\nnhod=2097153\n' >"$XDG_CONFIG_HOME/vorl.ini"
    "$@" >"$work/$name.log" 2>&1 &
    pids+=($!)
    local pid=$! window
    window=$(wait_window Zerure)
    xdotool windowactivate --sync "$window"
    click_eight "$window"
    keys alt+h Tab Tab Tab Tab    # throw, then from Hoď past the count and the range to the sum
    thrown=$(copied_field)
    keys Escape
    wait_gone Zerure
    wait_exit "$pid"
    local expected=$'[ZERURE]\nzerure=2\nnhod=2097153\nod=2097153\ndo=16777224'
    [ "$(cat "$XDG_CONFIG_HOME/vorl.ini")" = "$expected" ] ||
        fail "$name kept: $(cat "$XDG_CONFIG_HOME/vorl.ini")"
}

throw_on native env LD_PRELOAD="$(faketime_for "$(gcc -dumpmachine)")" "$native"
native_sum=$thrown
throw_on arm64 qemu-aarch64 -E LD_PRELOAD="$(faketime_for aarch64-linux-gnu)" "$arm64"
arm64_sum=$thrown
echo "2097153k8 at $FAKETIME: native $native_sum, arm64 $arm64_sum"
[[ "$native_sum" =~ ^[0-9]+$ ]] && ((native_sum >= 2097153 && native_sum <= 16777224)) ||
    fail "the native sum '$native_sum' is not a throw of 2097153k8"
[ "$native_sum" = "$arm64_sum" ] || fail "the two builds threw different sums"
echo "PASS"
