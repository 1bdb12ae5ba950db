#!/usr/bin/env bash
# Vorl as a user meets it: start, type a count, throw, close, and find the settings again.
vorl=$1
source "$(dirname "$0")/x_session.sh"

"$vorl" >"$work/vorl.log" 2>&1 &
pids+=($!)
first_run=$!
window=$(wait_window Zerure)
xdotool windowactivate --sync "$window"

keys Tab                      # from "Hoď" to the count, whose text is selected
type_text 3
keys alt+h                    # throw
keys Tab Tab Tab              # count -> from -> to -> result
result=$(copied_field)
[[ "$result" =~ ^[0-9]+$ ]] && [ "$result" -ge 3 ] && [ "$result" -le 18 ] ||
    fail "three six-sided dice gave '$result'"

keys Escape
wait_gone Zerure
wait_exit "$first_run"
expected=$'[ZERURE]\nzerure=1\nnhod=3\nod=3\ndo=18'
[ "$(cat "$XDG_CONFIG_HOME/vorl.ini")" = "$expected" ] ||
    fail "settings after the run: $(cat "$XDG_CONFIG_HOME/vorl.ini")"

# The next start shows them again.
"$vorl" ignored arguments >>"$work/vorl.log" 2>&1 &
pids+=($!)
second_run=$!
window=$(wait_window Zerure)
xdotool windowactivate --sync "$window"
keys Tab
count=$(copied_field)
[ "$count" = 3 ] || fail "the count came back as '$count'"
keys alt+k
wait_gone Zerure
wait_exit "$second_run"
echo "PASS"
