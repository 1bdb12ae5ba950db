#!/usr/bin/env bash
# Vorl as a user meets it: start, pick a die by its notation, type a count, throw, close, and find
# the settings again; Qt's own command-line options change nothing, a pasted negative count is
# refused, and the keys work as well with Caps Lock and Num Lock on.
vorl=$1
source "$(dirname "$0")/x_session.sh"

# Clicks the notation of a die row (1 to 5) at its middle, where the template puts it.
click_notation() { click_control "$1" "${layout_die_notations[$2 - 1]}"; }

"$vorl" >"$work/vorl.log" 2>&1 &
pids+=($!)
first_run=$!
window=$(wait_window Zerure)
xdotool windowactivate --sync "$window"

click_notation "$window" 5    # 1k100
keys Tab Tab Tab              # from "Hoď" to the count, from and to
to=$(copied_field)
[ "$to" = 100 ] || fail "after a click on 1k100 Do shows '$to'"
keys shift+Tab shift+Tab      # back to the count, whose text is selected
type_text 3
keys alt+h                    # throw
keys Tab Tab Tab              # count -> from -> to -> result
result=$(copied_field)
[[ "$result" =~ ^[0-9]+$ ]] && [ "$result" -ge 3 ] && [ "$result" -le 300 ] ||
    fail "three hundred-sided dice gave '$result'"

keys Escape
wait_gone Zerure
wait_exit "$first_run"
expected=$'[ZERURE]\nzerure=4\nnhod=3\nod=3\ndo=300'
[ "$(cat "$XDG_CONFIG_HOME/vorl.ini")" = "$expected" ] ||
    fail "settings after the run: $(cat "$XDG_CONFIG_HOME/vorl.ini")"

# The next start shows them again, whatever options it is given.
"$vorl" -qwindowtitle Foo -reverse -style windows >>"$work/vorl.log" 2>&1 &
pids+=($!)
second_run=$!
window=$(wait_window Zerure)
xdotool windowactivate --sync "$window"
keys Tab
count=$(copied_field)
[ "$count" = 3 ] || fail "the count came back as '$count'"
# Letters composed from a dead key, or with Compose, go no more into the count than typed ones.
keys End dead_acute e Multi_key 1 2
count=$(copied_field)
[ "$count" = 3 ] || fail "after a dead key and a Compose sequence the count shows '$count'"
# A pasted sign makes no count: the integer message, then the count as it was.
printf -- -5 | xclip -selection clipboard
keys ctrl+a ctrl+v
message=$(wait_window vorl)
xdotool windowactivate --sync "$message"
keys Return
wait_gone vorl
count=$(copied_field)
[ "$count" = 3 ] || fail "after a pasted -5 the count shows '$count'"
click_notation "$window" 1    # 3k4, where it stands unless the layout were mirrored
keys Tab Tab
to=$(copied_field)
[ "$to" = 12 ] || fail "after a click on 3k4 Do shows '$to'"
keys alt+k
wait_gone Zerure
wait_exit "$second_run"

# With Caps Lock and Num Lock on, as many keyboards start: the keypad types digits, Alt with
# a capital letter still throws, and the keypad's Enter closes as Enter does.
"$vorl" >>"$work/vorl.log" 2>&1 &
pids+=($!)
third_run=$!
window=$(wait_window Zerure)
xdotool windowactivate --sync "$window"
keys Caps_Lock Num_Lock
[ "$(lock_lights)" = "caps num" ] || fail "the lights on are '$(lock_lights)', not Caps and Num Lock"
keys Tab ctrl+a KP_2 KP_5
count=$(copied_field)
[ "$count" = 25 ] || fail "the keypad typed '$count' into the count with Num Lock on"
keys alt+h Tab Tab Tab        # throw, then from the count past the range to the sum
result=$(copied_field)
[[ "$result" =~ ^[0-9]+$ ]] && [ "$result" -ge 25 ] && [ "$result" -le 100 ] ||
    fail "with Caps Lock on, Alt+H gave '$result' for 25k4"
keys KP_Enter
wait_gone Zerure
wait_exit "$third_run"
grep -q '^nhod=25$' "$XDG_CONFIG_HOME/vorl.ini" ||
    fail "settings after the keypad's Enter: $(cat "$XDG_CONFIG_HOME/vorl.ini")"
echo "PASS"
