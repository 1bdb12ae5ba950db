#!/usr/bin/env bash
# The real window under a real window manager: fixed frame, no maximise, both icons, centred in
# the work area; the about box from the system menu, centred over it and kept on the screen;
# the menu keys.
# With VORL_SCREENSHOTS set to a folder, leaves a picture of each window there.
vorl=$1
source "$(dirname "$0")/x_session.sh"

"$vorl" >"$work/vorl.log" 2>&1 &
pids+=($!)
run=$!
main=$(wait_window Zerure)
managed() { xprop -id "$1" _NET_FRAME_EXTENTS _NET_WM_ALLOWED_ACTIONS | grep -vq 'not found'; }
wait_for "the window manager to frame the main window" managed "$main"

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

read -r al at aw ah <<<"$(work_area)"
main_centred() {
    read -r ml mt mw mh <<<"$(frame_of "$main")"
    [ "$ml $mt" = "$(centred_on "$mw" "$mh" "$al" "$at" "$aw" "$ah" "$al" "$at" "$aw" "$ah")" ]
}
wait_for "the main window centred in the work area $al $at $aw $ah" main_centred
[ -n "${VORL_SCREENSHOTS:-}" ] && import -window root -crop "${mw}x$mh+$ml+$mt" "$VORL_SCREENSHOTS/vorl.png"

# The visible windows of Vorl, its popup menus included.
vorl_windows() { xdotool search --onlyvisible --pid "$run" 2>/dev/null | wc -l; }
more_windows_than() { [ "$(vorl_windows)" -gt "$1" ]; }

about_centred() {
    read -r ml mt mw mh <<<"$(frame_of "$main")"
    read -r bl bt bw bh <<<"$(frame_of "$about")"
    [ "$bl $bt" = "$(centred_on "$bw" "$bh" "$ml" "$mt" "$mw" "$mh" "$al" "$at" "$aw" "$ah")" ]
}

open_about() {
    xdotool windowactivate --sync "$main"
    local before
    before=$(vorl_windows)
    read -r _ _ _ mh <<<"$(frame_of "$main")"
    xdotool mousemove --window "$main" 8 $((mh - 30)) click 3   # the dialog's background
    wait_for "the window menu" more_windows_than "$before"
    keys Up Return                                              # the last item: the about box
    about=$(wait_window "O programu Vorl")
    wait_for "the window manager to frame the about box" managed "$about"
}

open_about
wait_for "the about box centred over the main window" about_centred
# A click on the main window below the box leaves the box active: the main window takes no
# input while the box is open, and must not hide it.
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
wait_for "the about box to be active" active_is "$about"
read -r _ _ cw ch <<<"$(xwininfo -id "$main" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print 0, 0, w, h}')"
xdotool mousemove --window "$main" $((cw / 2)) $((ch - 8)) click 1
wait_for "the about box to be active again" active_is "$about"
# The box is a modal dialog of the main window that asks for a close box alone: its Motif hints
# name the functions and decorations (flags, functions, decorations), and minimise (0x8, 0x20)
# and maximise (0x10, 0x40) are in neither. The window manager may offer more on its own.
read -r _ functions decorations _ <<<"$(xprop -id "$about" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')"
(((functions & 0x18) == 0 && (decorations & 0x60) == 0 && (functions & 0x20) != 0)) ||
    fail "the about box asks for functions $functions and decorations $decorations"
xprop -id "$about" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "the about box is not modal"
box_actions=$(xprop -id "$about" _NET_WM_ALLOWED_ACTIONS)
grep -q _NET_WM_ACTION_RESIZE <<<"$box_actions" && fail "the about box can be resized"
owner=$(xprop -id "$about" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*')
[ -n "$owner" ] && [ $((owner)) = "$main" ] ||
    fail "the about box belongs to '$owner', not to the main window $(printf 0x%x "$main")"
[ -n "${VORL_SCREENSHOTS:-}" ] && import -window root -crop "${bw}x$bh+$bl+$bt" "$VORL_SCREENSHOTS/about.png"

# F1 in the about box and then in the main window: one help viewer, which Esc closes.
help_title="Nápověda k programu Vorl"
keys F1
viewer=$(wait_window "$help_title")
wait_for "the window manager to frame the help viewer" managed "$viewer"
# It opens centred over the box that asked; the frame it will get is its own guess.
viewer_over_about() {
    read -r vl vt vw vh <<<"$(frame_of "$viewer")"
    read -r bl bt bw bh <<<"$(frame_of "$about")"
    local dx=$(((vl + vw / 2) - (bl + bw / 2))) dy=$(((vt + vh / 2) - (bt + bh / 2)))
    ((dx * dx + dy * dy <= 30 * 30))
}
wait_for "the help viewer centred over the about box" viewer_over_about
# One identity for the desktop: the viewer's class is the dialog's, so that it is listed under
# Vorl's entry and icon.
wm_class() { xprop -id "$1" WM_CLASS; }
[ "$(wm_class "$viewer")" = "$(wm_class "$main")" ] ||
    fail "the viewer's $(wm_class "$viewer"), the dialog's $(wm_class "$main")"
# Sized for 80 characters by 34 lines of its text: with the desktop's 9-point font, about the
# 520 x 480 it had before it followed the font.
read -r viewer_width viewer_height <<<"$(xwininfo -id "$viewer" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')"
((viewer_width > 480 && viewer_width < 560 && viewer_height > 440 && viewer_height < 520)) ||
    fail "the help viewer is ${viewer_width}x$viewer_height, not about 520x480"
xdotool windowactivate --sync "$about"
keys Escape
wait_gone "O programu Vorl"
xdotool windowactivate --sync "$main"
keys F1
one_viewer() { [ "$(xdotool search --onlyvisible --name "^$help_title\$" | wc -l)" = 1 ]; }
wait_for "one help window" one_viewer
# The open viewer comes forward with the new topic.
wait_for "the help viewer to be active" active_is "$(visible_window "$help_title")"
[ "$(pgrep -c -P "$run" -x vorl-help)" = 1 ] || fail "help viewers: $(pgrep -a -P "$run")"
xdotool windowactivate --sync "$(visible_window "$help_title")"
keys Escape
wait_gone "$help_title"

# Each item of the box's window menu, and of the main window's, as the real menus show them.
open_window_menu() {
    local before
    before=$(vorl_windows)
    read -r _ _ _ wh <<<"$(frame_of "$1")"
    xdotool mousemove --window "$1" 8 $((wh - 30)) click 3   # the window's background
    wait_for "the window menu" more_windows_than "$before"
}
open_about
open_window_menu "$about"
keys Down Return                                  # Close, its only item
wait_gone "O programu Vorl"
visible_window Zerure >/dev/null || fail "closing the about box closed the main window"
state_of() { xprop -id "$main" WM_STATE | sed -n 's/.*window state: //p'; }
is_state() { [ "$(state_of)" = "$1" ]; }
xdotool windowactivate --sync "$main"
open_window_menu "$main"
keys Down Return                                  # Minimize, the first item
wait_for "the main window to leave the screen" bash -c "! xprop -id $main WM_STATE | grep -q Normal"
is_state Iconic || fail "Minimize left the main window $(state_of), not minimised to the task bar"
xdotool windowactivate "$main"
wait_for "the main window back from the task bar" is_state Normal

# Near the right edge of the screen the box is pushed inside the work area.
read -r _ _ mw _ <<<"$(frame_of "$main")"
xdotool windowmove "$main" $((aw - mw + 10)) 300
moved() { read -r ml _ _ _ <<<"$(frame_of "$main")"; ((ml > aw / 2)); }
wait_for "the main window at the right edge" moved
open_about
at_right_edge() { read -r bl _ bw _ <<<"$(frame_of "$about")"; ((bl + bw == al + aw)); }
wait_for "the about box inside the work area's right edge $((al + aw))" at_right_edge
keys Return
wait_gone "O programu Vorl"
visible_window Zerure >/dev/null || fail "the about box closed the main window"

# Asked for help over a dialog that lies on no screen (left past the edge by a screen that got
# smaller), the viewer opens inside the nearest screen's work area, as the about box would. The
# viewer is started as Vorl starts it, with the rectangle to open over; it ends with its input.
exec {viewer_input}> >(exec "$(dirname "$vorl")/vorl-help" "$(dirname "$vorl")/vorl.HLP" 131174 \
    "$((al + aw + 200)),300,330,340" >"$work/viewer.log" 2>&1)
viewer=$(wait_window "$help_title")
wait_for "the window manager to frame the help viewer" managed "$viewer"
viewer_inside() {
    read -r vl vt vw vh <<<"$(frame_of "$viewer")"
    ((vl >= al && vl + vw <= al + aw && vt >= at && vt + vh <= at + ah))
}
# Placing itself again once framed takes it no longer than the framing took, four times over.
poll_until $((polled * 4 + 40)) "the help viewer inside the work area $al,$at ${aw}x$ah" viewer_inside
exec {viewer_input}>&-
wait_gone "$help_title"

# Shift+F10 and the Menu key open the menu of what has the focus: in a field its edit menu,
# whose Copy takes the field's text; on a push button the window menu, whose last item is the
# about box.
xdotool windowactivate --sync "$main"
for menu_key in shift+F10 Menu; do
    keys Tab                         # from Hoď to the count, whose text is then selected
    printf '' | xclip -selection clipboard
    before=$(vorl_windows)
    keys "$menu_key"
    wait_for "the edit menu of the count field on $menu_key" more_windows_than "$before"
    keys c                           # Copy
    wait_for "the count on the clipboard" clipboard_has_text
    [ "$(xclip -o -selection clipboard)" = 1 ] || fail "$menu_key: $(xclip -o -selection clipboard)"
    keys shift+Tab                   # back to Hoď
    before=$(vorl_windows)
    keys "$menu_key"
    wait_for "the window menu on Hoď on $menu_key" more_windows_than "$before"
    keys Up Return
    wait_window "O programu Vorl" >/dev/null
    keys Escape
    wait_gone "O programu Vorl"
done
keys alt+k
wait_gone Zerure
wait_exit "$run"
echo PASS
