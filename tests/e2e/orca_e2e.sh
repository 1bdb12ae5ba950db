#!/usr/bin/env bash
# What a blind user hears: Orca itself, on a private X server and session bus, with its speech
# written to its debug log. The test Tabs once round the dialog, throws with Space on Hoď, throws
# three times from a range that gives the same sum, clicks a die, arrows to the one above and
# asks where it is, and throws with Alt+H, and checks each thing Orca says.
vorl=$1
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -n "${VORL_OWN_BUS:-}" ] ||
    exec env VORL_OWN_BUS=1 dbus-run-session -- bash "$0" "$@"
# Orca runs once a user: a screen reader already running is the user's own, not the test's.
if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "SKIP: Orca already runs for this user, and it refuses a second one"
    exit 77
fi
source "$(dirname "$0")/x_session.sh"
# Orca ends before the next test may start one, and the speech server it starts outlives it.
orca_gone() { ! pgrep -f -- "--user-prefs $work/orca" >/dev/null; }
# A Vorl still running when a check fails would hold Orca's shutdown in its calls to Vorl.
stop_orca() {
    [ -z "${run:-}" ] || kill "$run" 2>/dev/null || true
    pkill -f -- "--user-prefs $work/orca" || true
    for _ in $(seq 600); do orca_gone && break; sleep 0.05; done
    pkill -f "speech-dispatcher.*$work" || true
}
trap 'stop_orca; cleanup' EXIT

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
pids+=($!)
a11y_bus_up() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress
}
wait_for "the accessibility bus" a11y_bus_up
# Real speech into the null sound device: the machine may have no sound card.
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$work/orca"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
LogDir "$work/speech-dispatcher"
CONF
# The desktop's screen reader switch, as a user turns it on; programs read it from the
# accessibility bus to turn their accessibility on.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled \
    variant:boolean:true >/dev/null
eval "session_$(declare -f fail)"
fail() {
    echo "--- the end of Orca's debug log" >&2
    tail -n 15 "$speech" >&2
    session_fail "$@"
}

# Lines of the log already heard; each check looks only at what Orca said after them.
heard=0
said_after_heard() {
    grep -n -F "SPEECH OUTPUT: '$1'" "$speech" | awk -F: -v heard="$heard" '$1 > heard' | grep -q .
}
hear() {
    wait_for "Orca to say '$1'" said_after_heard "$1"
    heard=$(grep -n -F "SPEECH OUTPUT: '$1'" "$speech" | awk -F: -v heard="$heard" \
        '$1 > heard { print $1; exit }')
}
# Orca takes events once it has started the registry's loop.
orca_started() { grep -q "ORCA: Starting registry" "$speech"; }
# Each Orca writes a log of its own.
starts=0
start_orca_and_vorl() {
    starts=$((starts + 1))
    speech=$work/orca$starts.out
    heard=0
    # Orca writes its debug log through a block buffer, so that the last things it said would
    # show only later; written to a terminal, each line shows at once. script(1) gives it one.
    script --quiet --flush --command \
        "orca --user-prefs '$work/orca' --debug-file /dev/stdout" "$speech" >/dev/null 2>&1 &
    orca_log=$!
    pids+=($!)
    wait_for "Orca to start" orca_started
    "$vorl" >>"$work/vorl.log" 2>&1 &
    pids+=($!)
    run=$!
    window=$(wait_window Zerure)
    hear "Zerure dialog."
    hear "Hoď push button."
}
start_orca_and_vorl

# One Tab round, in the order of the window.
keys Tab
hear "Počet kostek: text."
keys Tab
hear "Od: text."
keys Tab
hear "Do: text."
keys Tab
hear "Hod: read only text."
keys Tab
hear "Konec push button."
keys Tab
hear "Hoď push button."

# The sum is spoken where the focus is, and it is the sum the field shows.
spoken_sum() {
    sed -n "$((heard + 1)),\$p" "$speech" | sed -n "s/.*SPEECH OUTPUT: 'Hod: \([0-9]*\)'.*/\1/p" |
        head -n 1 | grep .
}
keys space
wait_for "Orca to speak the sum" spoken_sum
sum=$(spoken_sum)
keys shift+Tab shift+Tab
hear "Hod: read only text."
[ "$(copied_field)" = "$sum" ] || fail "Orca said the sum $sum, the field shows $(copied_field)"

# A sum equal to the last one is news too: the range 7 to 7 gives 7 at every throw, and each
# throw is spoken.
keys shift+Tab                      # from the result to Do, its text selected
hear "Do: text."
type_text 7
keys shift+Tab
hear "Od: text."
type_text 7
sevens() { grep -c -F "SPEECH OUTPUT: 'Hod: 7'" "$speech" || true; }
more_sevens_than() { [ "$(sevens)" -gt "$1" ]; }
keys alt+h
wait_for "Orca to speak the sum 7" more_sevens_than 0
# Each sum after it is spoken about as soon: four times as many tries as the first one took.
most=$((polled * 4 + 60))
for throw in 2 3; do
    before=$(sevens)
    keys alt+h
    poll_until "$most" "Orca to speak the same sum 7 again, throw $throw" more_sevens_than "$before"
done

# A click on a die chooses it; the arrow then reads the one above with its group, and Where am I
# (the keypad's Enter) tells the button's place in its group.
# Orca keeps a click on a radio button to itself; it follows the focus there without a word.
followed_click() {
    sed -n "$((heard + 1)),\$p" "$speech" | grep -q -F "locusOfFocus: [radio button | 1k8]"
}
answered_or_ended() { said_after_heard "Nastav rozsah." || ! kill -0 "$run"; }
for try in 1 2 3; do
    click_control "$window" "${layout_die_buttons[2]}" # 1k8's button
    wait_for "Orca to follow the click to 1k8" followed_click
    keys Up
    hear "1k6."
    hear "selected radio button"
    passed_on=$(grep -c "keyEventError" "$work/vorl.log" || true)
    keys KP_Enter
    wait_for "Orca to answer Where am I" answered_or_ended
    said_after_heard "Nastav rozsah." && break
    # Qt hands a key on to the program when the screen reader has not answered for it in time;
    # on a loaded machine the Enter then presses the default button, as it would for a user.
    wait_exit "$run"
    [ "$(grep -c "keyEventError" "$work/vorl.log")" -gt "$passed_on" ] ||
        fail "Vorl ended on the keypad's Enter that Orca was to take"
    [ "$try" -lt 3 ] || fail "Orca answered none of three Where am I in time"
    # That Orca would then wait on the program that ended for about 40 s, and its shutdown too;
    # a new one does not.
    # A new Orca refuses to start while any process of the user is named orca, a dead one too;
    # script(1), stopped by the terminal it set up as Orca ended, must run on to collect it.
    pkill -KILL -f -- "--user-prefs $work/orca"
    kill -CONT "$orca_log"
    wait "$orca_log" || true
    start_orca_and_vorl
done
hear "Nastav rozsah."
hear "1k6 radio button."
hear "2 of 5."

keys alt+h
wait_for "Orca to speak the sum of Alt+H" spoken_sum

keys alt+k
wait_gone Zerure
wait_exit "$run"
grep -F "SPEECH OUTPUT" "$speech" | sed 's/^[0-9:.]* - //'
echo PASS
