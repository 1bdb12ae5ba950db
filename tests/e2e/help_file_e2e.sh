#!/usr/bin/env bash
# The help viewer given a help file that it must not trust: a FIFO, a link to a device, a file
# far larger than help, a topic nested thousands deep, and a file and a topic at their bounds and
# one step past them. Each time it shows a window at once that
# says why it shows no help, and ends when its input ends, as when Vorl closes.
#   help_file_e2e.sh VIEWER
viewer=$1
source "$(dirname "$0")/x_session.sh"
export LANG=C LC_ALL=C

# The text that the viewer shows for the file, as a user copies it with the keyboard, in $shown.
show() {
    local file=$1 run window
    rm -f "$work/feed"
    mkfifo "$work/feed"
    "$viewer" "$file" 1 <"$work/feed" >>"$work/viewer.log" 2>&1 &
    run=$!
    pids+=("$run")
    exec 9>"$work/feed"
    # The first window comes as fast as the viewer starts; each later one takes no longer than
    # that, four times over, so a viewer that hangs is seen without waiting out the clock.
    if [ -z "${most:-}" ]; then
        wait_for "the viewer's window" visible_window Help
        most=$((polled * 4 + 40))
    else
        poll_until "$most" "the viewer's window for $file" visible_window Help
    fi
    window=$(visible_window Help)
    xdotool windowactivate --sync "$window"
    shown=$(copied_field)
    exec 9>&-
    wait_exit "$run"
}

mkfifo "$work/fifo" "$work/"$'fi\xe9fo'
ln -s /dev/zero "$work/zero"
head -c $((5 * 1024 * 1024)) /dev/zero | tr '\0' x >"$work/large"
# At the bound of 4 MiB and one byte past it.
head -c $((4 * 1024 * 1024)) /dev/zero | tr '\0' x >"$work/at-bound"
head -c $((4 * 1024 * 1024 + 1)) /dev/zero | tr '\0' x >"$work/past-bound"
# A topic nested as deep as the given number of elements.
nested() {
    printf '<html><body><section id="context-1">'
    for ((i = 0; i < $1; i++)); do printf '<div>'; done
    printf 'Deep'
    for ((i = 0; i < $1; i++)); do printf '</div>'; done
    printf '</section></body></html>'
}
nested 64 >"$work/nested-64"
nested 65 >"$work/nested-65"
{
    printf '<html><body><section id="context-1">'
    for ((i = 0; i < 3000; i++)); do printf '<table><tr><td>'; done
    printf '</section></body></html>'
} >"$work/deep"
# file  what the viewer says
cases=(
    "$work/large|The help file $work/large could not be opened: it is larger than 4 MiB."
    "$work/at-bound|The help file has no topic for the context 1."
    "$work/past-bound|The help file $work/past-bound could not be opened: it is larger than 4 MiB."
    "$work/nested-64|Deep"
    "$work/nested-65|The help topic for the context 1 nests deeper than 64 levels."
    "$work/fifo|The help file $work/fifo could not be opened: it is not a regular file."
    "$work/"$'fi\xe9fo'"|The help file $work/fi\\xe9fo could not be opened: it is not a regular file."
    "$work/zero|The help file $work/zero could not be opened: it is not a regular file."
    "$work/deep|The help topic for the context 1 nests deeper than 64 levels."
)
for entry in "${cases[@]}"; do
    IFS='|' read -r file said <<<"$entry"
    show "$file"
    [ "$shown" = "$said" ] || fail "for $file the viewer shows '$shown'"
done
echo "PASS"
