// How long Vorl takes from its start to the first drawing of its window, against the same window
// written directly in Qt (plain_dialog), both on a private X server with no window manager and
// started in turns. Each start is timed from the spawn to the server's first damage report; the
// peak memory is the process's at that moment; the instructions are counted once for each
// program under callgrind, which does not depend on the machine's load. Prints:
//   startup <program> first_paint_ms median=<ms> min=<ms> max=<ms> peak_rss_mb=<median>
//   startup <program> instructions=<to the first paint>
//   startup ratio first_paint=<vorl/plain> instructions=<vorl/plain> peak_rss=<vorl/plain>
// Usage: startup_bench [runs]   (15 of each by default)

#include <cstdio>
#include <cstdlib>

#include "bench/startup/first_paint.h"
#include "bench/startup/private_display.h"
#include "bench/startup/program_start.h"
#include "bench/startup/start_turns.h"

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    if (runs < 1) {
        std::fprintf(stderr, "usage: startup_bench [runs]\n");
        return 2;
    }
    PrivateDisplay display;
    if (display.Name().empty()) {
        std::fprintf(stderr, "startup_bench: Xvfb did not start\n");
        return 1;
    }
    FirstPaintWatch watch(display.Name());
    if (!watch.Ready()) {
        std::fprintf(stderr,
                     "startup_bench: cannot watch %s for drawing (no connection or no Damage)\n",
                     display.Name().c_str());
        return 1;
    }
    const StartEnvironment environment({"DISPLAY=" + display.Name(), "QT_QPA_PLATFORM=xcb"});
    if (!environment.Ready()) {
        std::perror("startup_bench: a private folder");
        return 1;
    }
    TimedProgram vorl{"vorl", VORL_PROGRAM, environment, watch};
    TimedProgram plain{"plain", PLAIN_DIALOG, environment, watch};
    if (!TimeInTurns(vorl, plain, runs)) return 1;
    ReportTurns(vorl, plain);
    return 0;
}
