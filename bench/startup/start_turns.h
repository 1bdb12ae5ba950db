#pragma once

#include <vector>

#include "bench/startup/program_start.h"

class DrawWatch;

// A program to time, in the environment and on the display that it starts on.
struct TimedProgram {
    const char* name;
    const char* path;
    const StartEnvironment& environment;
    DrawWatch& watch;
    std::vector<StartFigures> starts = {};
    long long instructions = -1;
};

// Starts both programs `runs` times each, in turns, then counts each one's instructions once.
// False, with the reason on stderr, when one of them draws nothing or writes to stderr.
bool TimeInTurns(TimedProgram& first, TimedProgram& second, int runs);

// Prints, for each program:
//   startup <name> first_paint_ms median=<ms> min=<ms> max=<ms> peak_rss_mb=<median>
//   startup <name> instructions=<to the first paint>
// then:
//   startup ratio first_paint=<first/second> instructions=<first/second> peak_rss=<first/second>
void ReportTurns(const TimedProgram& first, const TimedProgram& second);
