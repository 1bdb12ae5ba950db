#!/usr/bin/env bash
# The dice take their seed from the clock at the start: two starts at one moment throw the same,
# two starts a second apart throw differently, and two throws of one run differ. Each run throws
# a thousand hundred-sided dice twice, with the calendar clock stopped at a given moment.
#   seeded_throws_e2e.sh VORL
vorl=$(realpath "$1")
source "$(dirname "$0")/x_session.sh"
faketime=/usr/lib/$(gcc -dumpmachine)/faketime/libfaketime.so.1
[ -r "$faketime" ] || fail "no libfaketime at $faketime"

# Throws 1000k100 twice in a run started at the moment given; leaves the sums in $sums.
throws_at() {
    printf '[ZERURE]\nzerure=4\nnhod=1000\n' >"$XDG_CONFIG_HOME/vorl.ini"
    # A sanitizer's runtime, where the build has one, need not come first. The files' times stay
    # true: shifted, they would make fontconfig scan every font again and rewrite the caches that
    # every later program on the machine reads, which then scans them all again too.
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" FAKETIME="$1" \
        FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 LD_PRELOAD=$faketime "$vorl" \
        >>"$work/vorl.log" 2>&1 &
    local pid=$! window
    pids+=("$pid")
    window=$(wait_window Zerure)
    xdotool windowactivate --sync "$window"
    click_control "$window" "${layout_die_notations[4]}"    # 1k100
    keys alt+h Tab Tab Tab Tab    # throw, then from Hoď past the count and the range to the sum
    sums=$(copied_field)
    keys alt+h                    # again, from the sum, which keeps the focus
    sums+=" $(copied_field)"
    keys Escape
    wait_gone Zerure
    wait_exit "$pid"
}

throws_at "2026-12-18 12:00:00"
at_noon=$sums
throws_at "2026-12-18 12:00:00"
again=$sums
throws_at "2026-12-18 12:00:01"
later=$sums
echo "1000k100 at 12:00:00: $at_noon; again: $again; at 12:00:01: $later"
read -r first second <<<"$at_noon"
for sum in $at_noon $later; do
    [[ "$sum" =~ ^[0-9]+$ ]] && ((sum >= 1000 && sum <= 100000)) || fail "'$sum' is no throw of 1000k100"
done
[ "$first" != "$second" ] || fail "two throws of one run gave the same sum, $first"
[ "$at_noon" = "$again" ] || fail "two starts at one moment threw differently"
[ "$at_noon" != "$later" ] || fail "two starts a second apart threw the same"
echo "PASS"
