// How much more Vorl's start costs as a native Wayland client than on X11: the same build, on a
// private headless sway and on a private Xvfb with no window manager, started in turns. On
// Wayland a start is timed from the spawn to sway's report that the window is shown, which
// happens when its first drawing arrives; on X11 to the server's first damage report. The peak
// memory is the process's at that moment; the instructions are counted once for each under
// callgrind. Prints:
//   startup <wayland|x11> first_paint_ms median=<ms> min=<ms> max=<ms> peak_rss_mb=<median>
//   startup <wayland|x11> instructions=<to the first paint>
//   startup ratio first_paint=<wayland/x11> instructions=<wayland/x11> peak_rss=<wayland/x11>
// Usage: wayland_startup_bench [runs]   (15 of each by default)

#include <cstdio>
#include <cstdlib>

#include "bench/startup/first_paint.h"
#include "bench/startup/private_compositor.h"
#include "bench/startup/private_display.h"
#include "bench/startup/program_start.h"
#include "bench/startup/start_turns.h"
#include "bench/startup/window_map_watch.h"

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    if (runs < 1) {
        std::fprintf(stderr, "usage: wayland_startup_bench [runs]\n");
        return 2;
    }
    PrivateDisplay display;
    FirstPaintWatch drawnOnX(display.Name());
    if (display.Name().empty() || !drawnOnX.Ready()) {
        std::fprintf(stderr, "wayland_startup_bench: no Xvfb with Damage to draw on\n");
        return 1;
    }
    PrivateCompositor compositor;
    if (compositor.Socket().empty()) {
        std::fprintf(stderr, "wayland_startup_bench: sway did not start\n");
        return 1;
    }
    WindowMapWatch shownOnWayland(compositor.IpcSocket());
    if (!shownOnWayland.Ready()) {
        std::fprintf(stderr, "wayland_startup_bench: cannot watch %s for windows\n",
                     compositor.IpcSocket().c_str());
        return 1;
    }
    // Qt chooses Wayland itself, as in a desktop session; on X11 it is told to use X.
    const StartEnvironment onWayland({"WAYLAND_DISPLAY=" + compositor.Socket()});
    const StartEnvironment onX({"DISPLAY=" + display.Name(), "QT_QPA_PLATFORM=xcb"});
    if (!onWayland.Ready() || !onX.Ready()) {
        std::perror("wayland_startup_bench: a private folder");
        return 1;
    }
    TimedProgram wayland{"wayland", VORL_PROGRAM, onWayland, shownOnWayland};
    TimedProgram x11{"x11", VORL_PROGRAM, onX, drawnOnX};
    if (!TimeInTurns(wayland, x11, runs)) return 1;
    ReportTurns(wayland, x11);
    return 0;
}
