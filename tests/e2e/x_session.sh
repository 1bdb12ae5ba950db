# Sourced by the end-to-end tests: a private X server with a small window manager, and helpers
# that act and look the way a user does. Everything started here ends with the test.

source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
describe_session() {
    xwininfo -root -tree 2>&1 | head -30 || true
    ps aux | grep -E "vorl|Xvfb|openbox" | grep -v grep || true
}

visible_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 | grep .; }
no_visible_window() { ! visible_window "$1"; }

# The id of the first window with this exact title, once it is mapped.
wait_window() {
    wait_for "a window '$1'" visible_window "$1"
    visible_window "$1"
}
wait_gone() { wait_for "the window '$1' to close" no_visible_window "$1"; }
wait_exit() {
    wait_for "process $1 to end" bash -c "! kill -0 $1"
    wait "$1" || fail "process $1 ended with status $?"
}

# The keys go to the X server in order, so the program sees them in order; what follows waits
# for what they do.
keys() { xdotool key --delay 30 "$@"; }
type_text() { xdotool type --delay 30 "$1"; }

# The lock keys whose lights are on, as the X server keeps them: "caps num", say.
lock_lights() {
    /usr/bin/python3 - <<'PY'
import ctypes
x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
display = x11.XOpenDisplay(None)
state = ctypes.c_uint()
# The core keyboard's lights, in the order the default keymap gives them.
x11.XkbGetIndicatorState(ctypes.c_void_p(display), 0x100, ctypes.byref(state))
print(" ".join(name for bit, name in enumerate(["caps", "num", "scroll"]) if state.value >> bit & 1))
PY
}

clipboard_has_text() { [ -n "$(xclip -o -selection clipboard 2>/dev/null)" ]; }

# What the field that has the focus holds, copied as a user copies it.
copied_field() {
    printf '' | xclip -selection clipboard
    keys ctrl+a ctrl+c
    wait_for "the field's text on the clipboard" clipboard_has_text
    xclip -o -selection clipboard
}

# Xvfb writes its display number once it takes connections. Without -noreset the server resets
# whenever its last client leaves, and drops any connection still being set up: one of the
# waits below leaving as the window manager connects would take the window manager down.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -noreset -screen 0 "1280x800x${X_SCREEN_DEPTH:-24}" -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 60 -u "$displayfd" display || fail "Xvfb did not start"
export DISPLAY=":$display"
# Alt+Space is the window manager's unless a test gives it to the program (Windows' key for its
# window menu).
openbox_config=()
if [ "${PROGRAM_TAKES_ALT_SPACE:-}" = 1 ]; then
    sed '/<keybind key="A-space">/,/<\/keybind>/d' /etc/xdg/openbox/rc.xml >"$work/rc.xml"
    openbox_config=(--config-file "$work/rc.xml")
fi
openbox "${openbox_config[@]}" >"$work/openbox.log" 2>&1 &
pids+=($!)

wm_announced() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
# Windows mapped before the window manager runs may stay unmanaged.
wait_for "the window manager" wm_announced

# The main dialog's layout as the build wrote it from the template (tests/support/write_layout).
if [ -n "${VORL_LAYOUT:-}" ]; then source "$VORL_LAYOUT/vorl_layout.sh"; fi

# Clicks the main window where a point of its layout, in dialog units, stands.
click_dialog_units() {
    local info width height
    : "${layout_dialog[1]:?no layout: set VORL_LAYOUT to the folder of vorl_layout.sh}"
    info=$(xwininfo -id "$1")
    width=$(awk '/Width:/ {print $2}' <<<"$info")
    height=$(awk '/Height:/ {print $2}' <<<"$info")
    xdotool mousemove --window "$1" $((width * $2 / layout_dialog[0])) \
        $((height * $3 / layout_dialog[1])) click 1
}

# Clicks the middle of a control of the layout, given as "x y width height".
click_control() {
    local x y w h
    read -r x y w h <<<"$2"
    click_dialog_units "$1" $((x + w / 2)) $((y + h / 2))
}

# The outer rectangle of a window, frame included, as "left top width height".
frame_of() {
    local info extents left top width height
    info=$(xwininfo -id "$1")
    left=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    top=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    width=$(awk '/Width:/ {print $2}' <<<"$info")
    height=$(awk '/Height:/ {print $2}' <<<"$info")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    read -r el er et eb <<<"$extents"
    echo $((left - el)) $((top - et)) $((width + el + er)) $((height + et + eb))
}

# The work area of the screen as "left top width height".
work_area() { xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | awk '{print $1, $2, $3, $4}'; }

# Where the centring puts a window of this size on a reference, pushed inside the area, as
# "left top"; bash's division truncates toward zero like the dialog's.
centred_on() {
    local w=$1 h=$2 rl=$3 rt=$4 rw=$5 rh=$6 al=$7 at=$8 aw=$9 ah=${10}
    local left=$(((rl + rl + rw) / 2 - w / 2)) top=$(((rt + rt + rh) / 2 - h / 2))
    if ((left < al)); then left=$al; elif ((left + w > al + aw)); then left=$((al + aw - w)); fi
    if ((top < at)); then top=$at; elif ((top + h > at + ah)); then top=$((at + ah - h)); fi
    echo "$left $top"
}
