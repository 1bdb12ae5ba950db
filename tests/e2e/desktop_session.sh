# Sourced by the runs under a desktop's own compositor, once they run on a session bus of their
# own: the test's folder, a home of its own, and none of the caller's displays or Qt's display
# settings, so that Vorl chooses as it would in that desktop's session.
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
unset DISPLAY XAUTHORITY WAYLAND_DISPLAY WAYLAND_SOCKET QT_QPA_PLATFORM \
    QT_WAYLAND_DISABLE_WINDOWDECORATION
export HOME=$work/home
mkdir -p "$HOME"
