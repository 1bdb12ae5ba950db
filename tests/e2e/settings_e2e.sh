#!/usr/bin/env bash
# Where the real program keeps its settings and how it ends: through a dotfiles layout of links,
# through a chain of links, after SIGTERM, with stderr closed or unread, under a file size limit,
# and without any display; its exit status says whether the settings were stored.
vorl=$1
source "$(dirname "$0")/x_session.sh"

# Starts Vorl, types a count into the field that has the focus first, and ends it as `how` says
# (Escape, a signal's name, or "lost" for its display connection killed); fails unless it exits
# with `status`.
run_and_end() {
    local how=$1 count=$2 status=$3 pid window
    "$vorl" >>"$work/vorl.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    window=$(wait_window Zerure)
    xdotool windowactivate --sync "$window"
    keys Tab                  # from "Hoď" to the count
    type_text "$count"
    [ "$(copied_field)" = "$count" ] || fail "the count field does not hold $count"
    case $how in
    Escape) keys Escape ;;
    lost) xdotool windowkill "$window" ;;
    *) kill -s "$how" "$pid" ;;
    esac
    wait_gone Zerure
    wait_for "process $pid to end" bash -c "! kill -0 $pid"
    local ended=0
    wait "$pid" || ended=$?
    [ "$ended" = "$status" ] || fail "ended by $how, Vorl exited with $ended, not $status"
}

home=$work/home
mkdir -p "$home/dotfiles/config" "$home/elsewhere"

# ~/.config a link into the dotfiles, and vorl.ini there a relative link with "..".
ln -s dotfiles/config "$home/.config"
ln -s ../vorl.ini "$home/dotfiles/config/vorl.ini"
printf '[ZERURE]\nzerure=1\nnhod=2\n' >"$home/dotfiles/vorl.ini"
HOME=$home XDG_CONFIG_HOME= run_and_end Escape 4 0
grep -qx 'nhod=4' "$home/dotfiles/vorl.ini" || fail "dotfiles: $(cat "$home/dotfiles/vorl.ini")"
[ ! -e "$home/vorl.ini" ] || fail "dotfiles: a new file beside them"

# A chain of two links, and SIGTERM, as a logout sends it, after a change.
export XDG_CONFIG_HOME=$work/chain
mkdir -p "$XDG_CONFIG_HOME"
ln -s link2 "$XDG_CONFIG_HOME/vorl.ini"
ln -s "$home/elsewhere/real.ini" "$XDG_CONFIG_HOME/link2"
run_and_end TERM 7 0
grep -qx 'nhod=7' "$home/elsewhere/real.ini" || fail "chain: $(cat "$home/elsewhere/real.ini" 2>&1)"
run_and_end HUP 8 0
grep -qx 'nhod=8' "$home/elsewhere/real.ini" || fail "after SIGHUP: $(cat "$home/elsewhere/real.ini")"

# The display gone, as when the X server ends or the connection is killed, is no crash: the
# run's settings are stored, and the status says whether they were.
run_and_end lost 6 0
grep -qx 'nhod=6' "$home/elsewhere/real.ini" || fail "display lost: $(cat "$home/elsewhere/real.ini")"
grep -q "The X11 connection broke" "$work/vorl.log" || fail "the connection did not break"

# A store that fails says so and gives the exit status 1.
chmod 0444 "$home/elsewhere/real.ini"
run_and_end INT 9 1
grep -qx 'nhod=6' "$home/elsewhere/real.ini" || fail "a read-only file changed"
grep -q "settings not stored: $home/elsewhere/real.ini" "$work/vorl.log" ||
    fail "the failed store said nothing"
: >"$work/vorl.log"
run_and_end lost 3 1
grep -qx 'nhod=6' "$home/elsewhere/real.ini" || fail "display lost: a read-only file changed"
grep -q "settings not stored: $home/elsewhere/real.ini" "$work/vorl.log" ||
    fail "display lost: the failed store said nothing"

# Started with stderr closed, with stderr a pipe that nobody reads, or under a file size limit
# that the new file cannot fit, a store that fails still ends the run at once, with status 1:
# no hang, no signal. Ending takes no longer than the stores above took, ten times over.
most=$((polled * 10 + 40))
end_with_escape() {
    local how=$1 pid window ended=0
    shift
    "$@" &
    pid=$!
    pids+=("$pid")
    window=$(wait_window Zerure)
    xdotool windowactivate --sync "$window"
    keys Escape
    wait_gone Zerure
    poll_until "$most" "Vorl to end $how" bash -c "! kill -0 $pid"
    wait "$pid" || ended=$?
    [ "$ended" = 1 ] || fail "$how, Vorl exited with $ended, not 1"
}
end_with_escape "with stderr closed" bash -c 'exec "$0" 2>&-' "$vorl"
mkfifo "$work/stderr"
exec {reader}<>"$work/stderr" {writer}>"$work/stderr"
exec {reader}<&-
end_with_escape "with stderr a pipe nobody reads" bash -c 'exec "$0" 2>&'"$writer" "$vorl"
exec {writer}>&-
export XDG_CONFIG_HOME=$work/limited
mkdir -p "$XDG_CONFIG_HOME"
printf '[ZERURE]\nnhod=2\n' >"$XDG_CONFIG_HOME/vorl.ini"
end_with_escape "under a file size limit" bash -c 'ulimit -f 0; exec "$0" >/dev/null 2>&1' "$vorl"
[ "$(cat "$XDG_CONFIG_HOME/vorl.ini")" = $'[ZERURE]\nnhod=2' ] ||
    fail "under a file size limit: $(cat "$XDG_CONFIG_HOME/vorl.ini")"

# Without a display: one line and the status 1, not Qt's abort.
said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$vorl" 2>&1) && fail "started without a display"
[ "$(wc -l <<<"$said")" = 1 ] && [[ "$said" == "vorl: cannot open the display"* ]] ||
    fail "without a display it said: $said"
# Asked for X where a Wayland display is set too, it names the X display that failed.
said=$(QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=wayland-of-nobody DISPLAY=:65534 "$vorl" 2>&1) &&
    fail "started on a display that is not there"
[ "$said" = "vorl: cannot open the display :65534: could not connect to display :65534" ] ||
    fail "asked for X on a display that is not there, it said: $said"
echo "PASS"
