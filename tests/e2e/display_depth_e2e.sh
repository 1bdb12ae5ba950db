#!/usr/bin/env bash
# A display of 8 bits a pixel, on which Qt cannot paint: Vorl says so in one line and ends with
# status 1 before its window shows, and the settings file stays as it was.
#   display_depth_e2e.sh VORL
vorl=$1
X_SCREEN_DEPTH=8
source "$(dirname "$0")/x_session.sh"
printf '[ZERURE]\nzerure=2\nnhod=5\nod=1\ndo=8\n' >"$XDG_CONFIG_HOME/vorl.ini"
cp "$XDG_CONFIG_HOME/vorl.ini" "$work/before.ini"
"$vorl" >"$work/vorl.log" 2>&1 &
run=$!
pids+=("$run")
wait_for "Vorl to end" bash -c "! kill -0 $run"
ended=0
wait "$run" || ended=$?
[ "$ended" = 1 ] || fail "Vorl exited with $ended"
said="vorl: cannot draw on the display $DISPLAY: it has 8 bits a pixel, and 15 or more are needed"
[ "$(cat "$work/vorl.log")" = "$said" ] || fail "Vorl said: $(cat "$work/vorl.log")"
cmp -s "$work/before.ini" "$XDG_CONFIG_HOME/vorl.ini" || fail "the settings changed: $(cat "$XDG_CONFIG_HOME/vorl.ini")"
echo "PASS"
