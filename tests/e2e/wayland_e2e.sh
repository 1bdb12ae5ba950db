#!/usr/bin/env bash
# Vorl as a native Wayland client, under a headless sway: both programs' windows under the
# desktop entry's name and with sway's title bars, modal boxes that a click on the dialog they
# block cannot hide, F1, and the settings stored at the end, with nothing on stderr.
vorl=$1
source "$(dirname "$0")/wayland_session.sh"

"$vorl" >"$work/vorl.log" 2>&1 &
run=$!
pids+=("$run")
wait_focused Zerure
[ "$(window_field Zerure 2)" = vorl ] || fail "the dialog's app id is '$(window_field Zerure 2)'"
[ "$(window_field Zerure 3)" = xdg_shell ] || fail "the dialog is shown through $(window_field Zerure 3)"
# sway draws the title bars, so Qt loads no graphics driver to draw its own.
drawn_by_sway() {
    [ -r "/proc/$2/maps" ] || fail "no process '$2' for '$1'"
    [ "$(window_field "$1" 6)" = normal ] || fail "the title bar of '$1': $(window_field "$1" 6)"
    ! grep -q wayland-graphics-integration-client "/proc/$2/maps" ||
        fail "'$1' loaded Qt's graphics integration: $(grep -o '/[^ ]*\(EGL\|dri\)[^ ]*' "/proc/$2/maps" | sort -u)"
}
drawn_by_sway Zerure "$run"

# A click on the dialog below the box it opened: the box keeps, or gets back, the focus. The
# boxes are centred over the dialog and lower, so its bottom rows stay in view.
click_below() {
    read -r left top width height <<<"$(window_field Zerure 5)"
    click_at $((left + width / 2)) $((top + height - 8))
}
keys -M shift -k F10 -m shift o
wait_focused "O programu Vorl"
# The box got the focus within `polled` looks; getting it back takes no more, four times over.
most=$((polled * 4 + 40))
click_below
poll_until "$most" "the about box to have the focus again" focused "O programu Vorl"
keys -k Return
wait_gone "O programu Vorl"
# The integer message, for a pasted sign in the count.
wait_focused Zerure
keys -k Tab
printf -- -5 | wl-copy
keys -M ctrl a v -m ctrl
wait_focused vorl
click_below
poll_until "$most" "the message box to have the focus again" focused vorl
keys -k Return
wait_gone vorl

# The help viewer under Vorl's entry too; Esc closes it.
help_title="Nápověda k programu Vorl"
wait_focused Zerure
keys -k F1
wait_focused "$help_title"
[ "$(window_field "$help_title" 2)" = vorl ] ||
    fail "the help viewer's app id is '$(window_field "$help_title" 2)'"
drawn_by_sway "$help_title" "$(pgrep -P "$run" -x vorl-help)"
keys -k Escape
wait_gone "$help_title"

wait_focused Zerure
keys -k Escape
wait_gone Zerure
wait_exit "$run"
grep -qx 'nhod=1' "$XDG_CONFIG_HOME/vorl.ini" || fail "the settings: $(cat "$XDG_CONFIG_HOME/vorl.ini")"
[ ! -s "$work/vorl.log" ] || fail "Vorl said: $(cat "$work/vorl.log")"
echo "PASS"
