/*
 * Starts two programs alternately, collects the figures of each start in the programs themselves
 * and compares their medians. TimeInTurns fills the starts and the instruction counts and stops at
 * the first failure. ReportTurns only reads them, so it needs a TimeInTurns that returned true
 * with at least one run.
 */
#include "bench/startup/start_turns.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {
// Sorts its own copy, which must not be empty. An even count gives the upper of the two middle
// values: 10, 20, 30, 40 gives 30.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The member pointer chooses the figure, so that time and memory share one loop.
std::vector<double> Each(const std::vector<StartFigures>& starts, double StartFigures::*figure) {
    std::vector<double> values;
    for (const StartFigures& start : starts) values.push_back(start.*figure);
    return values;
}

void Report(const TimedProgram& program) {
    const std::vector<double> ms = Each(program.starts, &StartFigures::firstPaintMs);
    std::printf("startup %s first_paint_ms median=%.1f min=%.1f max=%.1f peak_rss_mb=%.1f\n",
                program.name, Median(ms), *std::min_element(ms.begin(), ms.end()),
                *std::max_element(ms.begin(), ms.end()),
                Median(Each(program.starts, &StartFigures::peakRssMb)));
    std::printf("startup %s instructions=%lld\n", program.name, program.instructions);
}
}  // namespace

bool TimeInTurns(TimedProgram& first, TimedProgram& second, int runs) {
    // One start each first, so that both find their files in the page cache.
    for (int run = -1; run < runs; ++run) {
        // Taking turns in both orders spreads a drift of the machine over both.
        TimedProgram* pair[] = {&first, &second};
        // Run -1 leaves a remainder of -1, which also swaps: the second program leads in runs -1
        // and 1, the first in run 0.
        if (run % 2) std::swap(pair[0], pair[1]);
        for (TimedProgram* program : pair) {
            const std::optional<StartFigures> figures =
                StartOnce(program->path, program->environment, program->watch);
            if (!figures) {
                std::fprintf(stderr, "startup_bench: %s drew nothing\n", program->name);
                return false;
            }
            // Even a warning ends the benchmark, though the program drew.
            if (!figures->said.empty()) {
                std::fprintf(stderr, "startup_bench: %s said: %s", program->name,
                             figures->said.c_str());
                return false;
            }
            // With 15 runs there are 16 rounds, and the figures of round -1 are dropped.
            if (run >= 0) program->starts.push_back(*figures);
        }
    }
    for (TimedProgram* program : {&first, &second}) {
        program->instructions =
            InstructionsToFirstPaint(program->path, program->environment, program->watch);
        if (program->instructions < 0) {
            std::fprintf(stderr, "startup_bench: no instruction count for %s\n", program->name);
            return false;
        }
    }
    return true;
}

void ReportTurns(const TimedProgram& first, const TimedProgram& second) {
    Report(first);
    Report(second);
    // Below 1 the first program needs less. The casts keep the fraction: 3 over 2 billion
    // instructions prints 1.500, where whole numbers would give 1.
    std::printf("startup ratio first_paint=%.3f instructions=%.3f peak_rss=%.3f\n",
                Median(Each(first.starts, &StartFigures::firstPaintMs)) /
                    Median(Each(second.starts, &StartFigures::firstPaintMs)),
                double(first.instructions) / double(second.instructions),
                Median(Each(first.starts, &StartFigures::peakRssMb)) /
                    Median(Each(second.starts, &StartFigures::peakRssMb)));
}
