#!/usr/bin/env bash
# The real Vorl.exe under Wine on a private X server, used as a user uses it: it opens "Zerure",
# walks the dice with every arrow key, throws 3k6 into the result field, opens its help on F1 and
# brings it forward on a second F1, opens the about box from its window menu, warns in a box
# captioned "Vorl" about a letter in "Od:", stores the count in %APPDATA%\Vorl\vorl.ini on Esc and
# when Windows logs off, and shows it at the next start.
# Needs WINEPREFIX: a prefix that Wine has started, with its fonts (scripts/test-windows.sh).
#   bash windows_e2e.sh Vorl.exe <folder of focused_text.exe and log_off.exe>
PROGRAM_TAKES_ALT_SPACE=1
source "$(dirname "$0")/x_session.sh"
program=$1
probes=$2
: "${WINEPREFIX:?a Wine prefix}"
settings=$(find "$WINEPREFIX/drive_c/users" -maxdepth 3 -path '*/AppData/Roaming' | head -n 1)
[ -n "$settings" ] || fail "no AppData\\Roaming in $WINEPREFIX"
settings=$settings/Vorl/vorl.ini
rm -f "$settings"

start() {
    /usr/lib/wine/wine64 "$program" >>"$work/vorl.log" 2>&1 &
    vorl=$!
    pids+=("$vorl")
    window=$(wait_window Zerure)
    wait_focus "$window"
}
has_focus() { [ "$(xdotool getwindowfocus)" = "$1" ]; }
wait_focus() { wait_for "the focus in window $1" has_focus "$1"; }
# What the focused field holds, as Windows has it. Keys reach the program some time after they
# are sent, so a test waits until the field shows what it should.
field_text() { /usr/lib/wine/wine64 "$probes/focused_text.exe"; }
field_is() { [ "$(field_text)" = "$1" ]; }
expect_field() { wait_for "the focused field to show '$1' ($2)" field_is "$1"; }

# The first tab stop is "Hoď"; then the checked die, which Windows makes the group's tab stop;
# then the count, "Od:", "Do:", the result and "Konec". A mnemonic leaves the focus on its button.
start
keys Tab
# Each arrow moves the check through the five dice in window order, wrapping at both ends; "Do:"
# shows the largest sum of one die of the checked kind.
steps=(Down 8 Right 10 Right 100 Down 4 Up 100 Left 10 Up 8 Left 6)
for ((i = 0; i < ${#steps[@]}; i += 2)); do
    keys "${steps[i]}" Tab Tab Tab
    expect_field "${steps[i + 1]}" "Do: after ${steps[*]:0:i+1}"
    keys shift+Tab shift+Tab shift+Tab
done
keys Tab
expect_field 1 "the count at the first start"
type_text 3
expect_field 3 "the count typed"
keys alt+h shift+Tab shift+Tab
sum_of_3k6() {
    sum=$(field_text)
    [[ $sum =~ ^[0-9]+$ ]] && ((sum >= 3 && sum <= 18))
}
wait_for "a sum of 3k6 in the result field" sum_of_3k6

# F1 opens the dialog's topic in one help window, which a second F1 brings to the front.
keys F1
wait_for "the help window" visible_window 'Nápověda k programu Vorl'
help_polls=$polled
help=$(visible_window 'Nápověda k programu Vorl')
wait_focus "$help"
shows_main_topic() { [[ $(field_text) == "Zerure – házení kostkou"* ]]; }
wait_for "the help to show the main dialog's topic" shows_main_topic
xdotool windowactivate "$window"
wait_focus "$window"
wait_for "the focus back in the result field" sum_of_3k6
# Windows makes the help the foreground window; the X window manager under Wine keeps the dialog
# in front of a window that asks for the focus, so the test brings it there itself.
keys F1
wait_for "the help's topic in front again" shows_main_topic
(($(xdotool search --onlyvisible --name '^Nápověda k programu Vorl$' | wc -l) == 1)) ||
    fail "a second F1 opened a second help window"
xdotool windowactivate "$help"
wait_focus "$help"
keys Escape
wait_gone 'Nápověda k programu Vorl'

# The window menu holds the program's "&O Programu..." after Windows' own items.
wait_focus "$window"
keys alt+space o
# The box opens no slower than the help did, ten times over.
poll_until $((help_polls * 10 + 40)) "the about box" visible_window 'O programu Vorl'
about=$(visible_window 'O programu Vorl')
wait_focus "$about"
keys Return
wait_gone 'O programu Vorl'
keys Escape
wait_exit "$vorl"
grep -qx 'nhod=3' "$settings" || fail "vorl.ini holds no nhod=3: $(cat "$settings" 2>&1)"

start
keys Tab Tab
expect_field 3 "the count at the next start, as stored"
# A letter in "Od:" is refused with the framework's warning, in a box named as the program.
keys Tab End
type_text x
keys alt+h
box=$(wait_window Vorl)
keys Return
wait_gone Vorl
# The focus is back in "Od:", as the dialog manager returns it to the field that failed.
keys End shift+Home
type_text 3
keys Escape
wait_exit "$vorl"

# Logging off stores what the dialog shows, although nobody closed it. A range was typed, so no
# die is checked and the dice have no tab stop: the count is the first after "Hoď".
start
keys Tab
expect_field 3 "the count, with no die checked"
type_text 5
expect_field 5 "the count typed before the log-off"
/usr/lib/wine/wine64 "$probes/log_off.exe" Zerure || fail "Vorl.exe did not agree to the log-off ($?)"
wait_exit "$vorl"
grep -qx 'nhod=5' "$settings" || fail "the log-off stored no nhod=5: $(cat "$settings" 2>&1)"
echo "PASS: Vorl.exe walked the dice, threw 3k6 = $sum, showed and raised its help, its about" \
    "box and a box named Vorl, stored nhod=3 on Esc and read it back, and nhod=5 on a log-off"
