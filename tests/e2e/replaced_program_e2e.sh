#!/usr/bin/env bash
# A program file replaced while it runs, as a rebuild or an upgrade replaces it: F1 still starts
# the help viewer beside the program, with the help file beside it. The kernel then names the
# running file "<path> (deleted)", so the folder must be known from the start. The folder's name
# has a space and a Latin-1 byte, which is no UTF-8: the paths go to the viewer byte for byte.
vorl=$1
source "$(dirname "$0")/x_session.sh"
folder=$work/$'pro\xe9 gram'
mkdir "$folder"
cp "$vorl" "$folder/vorl"
printf '#!/bin/sh\nprintf "%%s\\n" "$0" "$@" >"%s"\ncat >/dev/null\n' "$work/asked" >"$folder/vorl-help"
chmod +x "$folder/vorl-help"
"$folder/vorl" >"$work/vorl.log" 2>&1 &
run=$!
pids+=("$run")
window=$(wait_window Zerure)
cp "$folder/vorl" "$folder/vorl.new" && mv "$folder/vorl.new" "$folder/vorl"
grep -q ' (deleted)$' <(readlink "/proc/$run/exe") || fail "the running file was not replaced"
xdotool windowactivate --sync "$window"
keys F1
wait_for "the viewer to start, or a box to say it could not" \
    bash -c "test -s '$work/asked' || xdotool search --onlyvisible --name '^Vorl\$' >/dev/null"
asked=$(head -n 2 "$work/asked" 2>/dev/null || true)
[ "$asked" = "$folder/vorl-help"$'\n'"$folder/vorl.HLP" ] || fail "F1 started '$asked'"
xdotool windowactivate --sync "$window"
keys Escape
wait_gone Zerure
wait_exit "$run"
echo "PASS: F1 started the viewer beside the replaced program"
