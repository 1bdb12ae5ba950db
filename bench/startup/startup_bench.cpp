// How long Vorl takes from its start to the first drawing of its window, against the same window
// written directly in Qt (plain_dialog), both on a private X server with no window manager and
// started in turns. Each start is timed from the spawn to the server's first damage report; the
// peak memory is the process's at that moment; the instructions are counted once for each
// program under callgrind, which does not depend on the machine's load. Prints:
//   startup <program> first_paint_ms median=<ms> min=<ms> max=<ms> peak_rss_mb=<median>
//   startup <program> instructions=<to the first paint>
//   startup ratio first_paint=<vorl/plain> instructions=<vorl/plain> peak_rss=<vorl/plain>
// Usage: startup_bench [runs]   (15 of each by default)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/startup/first_paint.h"
#include "bench/startup/private_display.h"
#include "bench/startup/program_start.h"

namespace {
struct Program {
    const char* name;
    const char* path;
    std::vector<StartFigures> starts;
    long long instructions = -1;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::vector<double> Each(const std::vector<StartFigures>& starts, double StartFigures::*figure) {
    std::vector<double> values;
    for (const StartFigures& start : starts) values.push_back(start.*figure);
    return values;
}

void Report(const Program& program) {
    const std::vector<double> ms = Each(program.starts, &StartFigures::firstPaintMs);
    std::printf("startup %s first_paint_ms median=%.1f min=%.1f max=%.1f peak_rss_mb=%.1f\n",
                program.name, Median(ms), *std::min_element(ms.begin(), ms.end()),
                *std::max_element(ms.begin(), ms.end()),
                Median(Each(program.starts, &StartFigures::peakRssMb)));
    std::printf("startup %s instructions=%lld\n", program.name, program.instructions);
}
}  // namespace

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
    const StartEnvironment environment(display.Name());
    if (!environment.Ready()) {
        std::perror("startup_bench: a private folder");
        return 1;
    }
    Program vorl{"vorl", VORL_PROGRAM, {}};
    Program plain{"plain", PLAIN_DIALOG, {}};
    // One start each first, so that both find their files in the page cache.
    for (int run = -1; run < runs; ++run) {
        // Taking turns in both orders spreads a drift of the machine over both.
        Program* pair[] = {&vorl, &plain};
        if (run % 2) std::swap(pair[0], pair[1]);
        for (Program* program : pair) {
            const std::optional<StartFigures> figures =
                StartOnce(program->path, environment, watch);
            if (!figures) {
                std::fprintf(stderr, "startup_bench: %s drew nothing\n", program->name);
                return 1;
            }
            if (run >= 0) program->starts.push_back(*figures);
        }
    }
    for (Program* program : {&vorl, &plain}) {
        program->instructions = InstructionsToFirstPaint(program->path, environment, watch);
        if (program->instructions < 0) {
            std::fprintf(stderr, "startup_bench: no instruction count for %s\n", program->name);
            return 1;
        }
    }
    Report(vorl);
    Report(plain);
    std::printf("startup ratio first_paint=%.3f instructions=%.3f peak_rss=%.3f\n",
                Median(Each(vorl.starts, &StartFigures::firstPaintMs)) /
                    Median(Each(plain.starts, &StartFigures::firstPaintMs)),
                double(vorl.instructions) / double(plain.instructions),
                Median(Each(vorl.starts, &StartFigures::peakRssMb)) /
                    Median(Each(plain.starts, &StartFigures::peakRssMb)));
    return 0;
}
