#!/usr/bin/env bash
# The README's run command as a newcomer meets it: runs it, waits for the Zerure window, closes
# it with Esc, and fails unless Vorl then ended with status 0 and had stored its four settings.
# The settings go to a folder of their own, so the user's vorl.ini stays as it was. Needs an X
# server with a window manager on DISPLAY, and xdotool.
set -euo pipefail
cd "$(dirname "$0")/.."
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
XDG_CONFIG_HOME=$config bash scripts/run-vorl.sh &
vorl=$!
until window=$(xdotool search --onlyvisible --name '^Zerure$' 2>/dev/null | head -n 1) && [ -n "$window" ]; do
    kill -0 "$vorl" 2>/dev/null || {
        wait "$vorl" && status=0 || status=$?
        echo "FAIL: the run command ended with status $status before its window appeared" >&2
        exit 1
    }
    sleep 1
done
echo "the Zerure window is up; closing it with Esc"
xdotool windowactivate --sync "$window" key Escape
wait "$vorl" && status=0 || status=$?
[ "$status" -eq 0 ] || {
    echo "FAIL: Vorl ended with status $status after Esc" >&2
    exit 1
}
cat "$config/vorl.ini"
for key in zerure nhod od do; do
    grep -q "^$key=" "$config/vorl.ini" || {
        echo "FAIL: vorl.ini holds no $key" >&2
        exit 1
    }
done
echo "the run command showed the window, and Esc stored vorl.ini"
