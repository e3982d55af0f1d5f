#pragma once

#include "harness.h"

#include <initializer_list>
#include <string>

// The output: one line per figure, the label in a fixed-width column, "ok" or "MISSED" after a target.
// Each print returns whether the figure met its target.
namespace bench {

constexpr double kMemoryAllowanceMiB = 60;
constexpr double kIdleLimitPercent = 1.0;

// nproc, the processor model and the Qt and SQLite versions in use.
void printMachine();

// One baseline a time is held against: its median, the ratio program/baseline, and the highest ratio allowed.
struct Baseline {
    const char* name;
    double ms;
    double ratio;
    double limit; // 0: shown for comparison, no target
};

// A time against one or more baselines.
bool printRatios(const std::string& label, const Spread& programMs, std::initializer_list<Baseline> baselines);

// A time with nothing to compare it to, and one against a plain limit.
void printTime(const std::string& label, const Spread& programMs);
bool printTimeLimit(const std::string& label, const Spread& programMs, double limitMs);

// Peak memory against the UTF-8 size of all texts plus a fixed allowance.
bool printMemory(const std::string& label, const Spread& peakMiB, double textsMiB);

bool printIdle(const std::string& label, double percentOfCore, double seconds);

} // namespace bench
