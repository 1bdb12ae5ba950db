#!/usr/bin/env bash
# The real window under a real window manager: fixed frame, no maximise, both icons, centred in
# the work area; the about box from the system menu, centred over it and kept on the screen.
# With VORL_SCREENSHOTS set to a folder, leaves a picture of each window there.
vorl=$1
source "$(dirname "$0")/x_session.sh"

"$vorl" >"$work/vorl.log" 2>&1 &
pids+=($!)
run=$!
main=$(wait_window Zerure)
sleep 0.5

hints=$(xprop -id "$main" WM_NORMAL_HINTS)
min=$(awk '/minimum size/ {print $5, $7}' <<<"$hints")
max=$(awk '/maximum size/ {print $5, $7}' <<<"$hints")
[ -n "$min" ] && [ "$min" = "$max" ] || fail "the window can be resized: $hints"
actions=$(xprop -id "$main" _NET_WM_ALLOWED_ACTIONS)
grep -q MAXIMIZE <<<"$actions" && fail "the window can be maximised: $actions"
grep -q RESIZE <<<"$actions" && fail "the window can be resized: $actions"
grep -q MINIMIZE <<<"$actions" || fail "the window cannot be minimised: $actions"
icons=$(xprop -id "$main" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u | tr '\n' ' ')
grep -q 'Icon (16 x 16)' <<<"$icons" && grep -q 'Icon (32 x 32)' <<<"$icons" ||
    fail "icons: $icons"

read -r ml mt mw mh <<<"$(frame_of "$main")"
read -r al at aw ah <<<"$(work_area)"
[ "$ml $mt" = "$(centred_on "$mw" "$mh" "$al" "$at" "$aw" "$ah" "$al" "$at" "$aw" "$ah")" ] ||
    fail "main window at $ml,$mt (${mw}x$mh), work area $al $at $aw $ah"
[ -n "${VORL_SCREENSHOTS:-}" ] && import -window root -crop "${mw}x$mh+$ml+$mt" "$VORL_SCREENSHOTS/vorl.png"

open_about() {
    xdotool windowactivate --sync "$main"
    xdotool mousemove --window "$main" 8 $((mh - 30)) click 3   # the dialog's background
    sleep 0.4
    keys Up Return                                              # the last item: the about box
    about=$(wait_window "O programu Vorl")
    sleep 0.4
}

open_about
read -r ml mt mw mh <<<"$(frame_of "$main")"
read -r bl bt bw bh <<<"$(frame_of "$about")"
[ "$bl $bt" = "$(centred_on "$bw" "$bh" "$ml" "$mt" "$mw" "$mh" "$al" "$at" "$aw" "$ah")" ] ||
    fail "about box at $bl,$bt (${bw}x$bh) over $ml,$mt (${mw}x$mh)"
[ -n "${VORL_SCREENSHOTS:-}" ] && import -window root -crop "${bw}x$bh+$bl+$bt" "$VORL_SCREENSHOTS/about.png"
keys Escape
wait_gone "O programu Vorl"

# Near the right edge of the screen the box is pushed inside the work area.
xdotool windowmove "$main" $((aw - mw + 10)) 300
sleep 0.5
open_about
read -r ml mt mw mh <<<"$(frame_of "$main")"
read -r bl bt bw bh <<<"$(frame_of "$about")"
((bl + bw == al + aw)) || fail "about box at $bl (width $bw) beyond the work area's right edge $((al + aw))"
keys Return
wait_gone "O programu Vorl"
xdotool search --onlyvisible --name '^Zerure$' >/dev/null || fail "the about box closed the main window"
keys alt+k
wait_gone Zerure
wait "$run" || fail "vorl ended with status $?"
echo PASS
