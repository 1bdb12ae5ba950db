#!/usr/bin/env bash
# The real Vorl.exe under Wine on a private X server, used as a user uses it: it opens "Zerure",
# throws 3k6 into the result field, warns in a box captioned "Vorl" about a letter in "Od:",
# stores the count in %APPDATA%\Vorl\vorl.ini on Esc and shows it at the next start.
# Needs WINEPREFIX: a prefix that Wine has started, with its fonts (scripts/test-windows.sh).
#   bash windows_e2e.sh Vorl.exe
source "$(dirname "$0")/x_session.sh"
program=$1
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
    wait_for "the focus in Zerure" bash -c "[ \"\$(xdotool getwindowfocus)\" = $window ]"
}

# The first tab stop is "Hoď"; then the checked die, which Windows makes the group's tab stop;
# then the count, "Od:", "Do:", the result and "Konec". A mnemonic leaves the focus on its button.
start
keys Tab Tab
[ "$(copied_field)" = 1 ] || fail "the count field did not start at 1"
type_text 3
keys alt+h shift+Tab shift+Tab
sum=$(copied_field)
[[ $sum =~ ^[0-9]+$ ]] && ((sum >= 3 && sum <= 18)) || fail "3k6 threw '$sum'"
keys Escape
wait_exit "$vorl"
grep -qx 'nhod=3' "$settings" || fail "vorl.ini holds no nhod=3: $(cat "$settings" 2>&1)"

start
keys Tab Tab
shown=$(copied_field)
[ "$shown" = 3 ] || fail "the next start showed the count '$shown', not the stored 3"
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
echo "PASS: Vorl.exe threw 3k6 = $sum, warned in a box named Vorl, stored and read back nhod=3"
