#!/usr/bin/env bash
# The Wayland compositor killed while Vorl runs: the run's settings are stored once and whole,
# and Vorl exits 0, from whichever of Qt's threads the loss is reported first. Several tries,
# each under a sway of its own, since that race may go either way.
#   wayland_lost_e2e.sh VORL
vorl=$1
if [ "${2:-}" != once ]; then
    for try in 1 2 3 4 5 6; do
        bash "$0" "$vorl" once || { echo "FAIL: try $try of 6"; exit 1; }
    done
    echo "PASS"
    exit 0
fi
source "$(dirname "$0")/wayland_session.sh"

"$vorl" >"$work/vorl.log" 2>&1 &
run=$!
pids+=("$run")
wait_focused Zerure
kill -KILL "$sway_pid"
wait_for "process $run to end" bash -c "! kill -0 $run"
ended=0
wait "$run" || ended=$?
grep -q "The Wayland connection" "$work/vorl.log" || fail "the connection did not break: $(cat "$work/vorl.log")"
[ "$ended" = 0 ] || fail "Vorl exited with $ended: $(cat "$work/vorl.log")"
[ "$(grep -c . "$XDG_CONFIG_HOME/vorl.ini" 2>/dev/null)" = 5 ] &&
    grep -qx 'nhod=1' "$XDG_CONFIG_HOME/vorl.ini" ||
    fail "the settings: $(cat "$XDG_CONFIG_HOME/vorl.ini" 2>&1)"
[ ! -e "$XDG_CONFIG_HOME/vorl.ini.new" ] || fail "a vorl.ini.new left behind"
echo "PASS (once)"
