#!/usr/bin/env bash
# Vorl on KDE Plasma's compositor: a headless kwin_wayland, which draws the title bars (Breeze)
# and serves X through Xwayland. Started as a Plasma session starts it, with both displays named
# and no platform chosen, Vorl stays a Wayland program, since kwin draws its title bars: kwin
# frames the dialog, offers to minimise and close it but not to maximise it, and lists it, and
# the help viewer, under Vorl's desktop entry. What kwin knows of its windows comes from a kwin
# script, which prints into kwin's log.
vorl=$1
viewer_program=$2
help_file=$3
[ -n "${VORL_OWN_BUS:-}" ] || exec env VORL_OWN_BUS=1 dbus-run-session -- bash "$0" "$@"
source "$(dirname "$0")/desktop_session.sh"
describe_session() { ps aux | grep -E "vorl|kwin|Xwayland" | grep -v grep || true; }

# The installed kwin_wayland carries a file capability that containers refuse to exec; a plain
# copy runs the same.
cp /usr/bin/kwin_wayland "$work/kwin_wayland"
# kwin starts its client in the session it made: the displays are read from there.
"$work/kwin_wayland" --virtual --width 1280 --height 1024 --xwayland --socket vorl-kde \
    --no-lockscreen "sh -c 'echo \"\$DISPLAY \$WAYLAND_DISPLAY\" >$work/displays'" \
    >"$work/kwin.log" 2>&1 &
pids+=($!)
wait_for "kwin's displays" test -s "$work/displays"
read -r DISPLAY WAYLAND_DISPLAY <"$work/displays"
export DISPLAY WAYLAND_DISPLAY
[ -n "$DISPLAY" ] || fail "kwin started no Xwayland"

# One line a window: "caption|desktop entry|class|minimisable|maximisable|closeable|frameless|X id".
# Each query is a script of its own; the count outlives the subshells that the waits run in.
echo 0 >"$work/queries"
kwin_windows() {
    local queries
    queries=$(($(cat "$work/queries") + 1))
    echo "$queries" >"$work/queries"
    local script=$work/windows$queries.js
    cat >"$script" <<JS
var list = workspace.clientList();
for (var i = 0; i < list.length; i++) {
    var c = list[i];
    print("vorl-window-$queries " + [c.caption, c.desktopFileName, c.resourceClass, c.minimizable,
        c.maximizable, c.closeable, c.noBorder, c.windowId].join("|"));
}
print("vorl-windows-done-$queries");
JS
    gdbus call --session --dest org.kde.KWin --object-path /Scripting \
        --method org.kde.kwin.Scripting.loadScript "$script" "vorl-$queries" >/dev/null
    gdbus call --session --dest org.kde.KWin --object-path /Scripting \
        --method org.kde.kwin.Scripting.start >/dev/null
    wait_for "kwin's list of windows" grep -q "vorl-windows-done-$queries" "$work/kwin.log"
    sed -n "s/.*vorl-window-$queries //p" "$work/kwin.log"
}
window_is() {
    kwin_windows | grep -q -x -F "$1"
}

"$vorl" >"$work/vorl.log" 2>&1 &
pids+=($!)
run=$!
# A Wayland window has no X id: its field stays empty.
wait_for "kwin to list the dialog as a framed Wayland window of Vorl's, minimisable only" \
    window_is "Zerure|vorl|vorl|true|false|true|false|"
xdotool search --name "^Zerure\$" >/dev/null 2>&1 && fail "Vorl took X, where kwin draws title bars"

"$viewer_program" "$help_file" 1 < <(while kill -0 "$run" 2>/dev/null; do sleep 1; done) \
    >"$work/viewer.log" 2>&1 &
pids+=($!)
wait_for "kwin to list the help viewer as a framed Wayland window of Vorl's" \
    window_is "Nápověda k programu Vorl|vorl|vorl|true|true|true|false|"

kill "$run"
wait_for "Vorl to end" bash -c "! kill -0 $run"
echo PASS
