/*
 * Prints the benchmark's result lines, each with its label in a 24-character column, and the
 * functions with a target return whether it was met. Targets are checked against the median of the
 * spread only; min and max are printed for reading. Every line is flushed at once.
 */
#include "report.h"

#include "process_readings.h"

#include <QtGlobal>
#include <cstdio>
#include <sqlite3.h>
#include <thread>

namespace bench {
namespace {

const char* verdict(bool ok) {
    return ok ? "ok" : "MISSED";
}

void flushLine() {
    std::fflush(stdout);
} // lines come minutes apart in a full run

} // namespace

void printMachine() {
    // One line: the number of hardware threads, the processor model and the Qt and SQLite versions
    // in use.
    std::printf("%-24snproc %u, %s  Qt %s  SQLite %s\n", "machine", std::thread::hardware_concurrency(),
                processorModel().c_str(), qVersion(), sqlite3_libversion());
    flushLine();
}

// The ratio comes from each baseline as given, not computed here. A baseline whose limit is zero
// or below is printed without a target and cannot make the result false; with no baselines the
// result is true.
bool printRatios(const std::string& label, const Spread& programMs, std::initializer_list<Baseline> baselines) {
    std::printf("%-24sprogram %7.1f ms (min %.1f, max %.1f)", label.c_str(), programMs.median, programMs.min,
                programMs.max);
    bool all = true;
    for (const Baseline& baseline : baselines) {
        const double ratio = baseline.ratio;
        if (baseline.limit <= 0) {
            std::printf("  | %s %7.1f ms  ratio %.2f", baseline.name, baseline.ms, ratio);
            continue;
        }
        const bool ok = ratio <= baseline.limit;
        all &= ok;
        std::printf("  | %s %7.1f ms  ratio %.2f  target <= %.2f  %s", baseline.name, baseline.ms, ratio,
                    baseline.limit, verdict(ok));
    }
    std::printf("\n");
    flushLine();
    return all;
}

void printTime(const std::string& label, const Spread& programMs) {
    std::printf("%-24sprogram %7.2f ms (min %.2f, max %.2f)\n", label.c_str(), programMs.median, programMs.min,
                programMs.max);
    flushLine();
}

bool printTimeLimit(const std::string& label, const Spread& programMs, double limitMs) {
    const bool ok = programMs.median <= limitMs;
    std::printf("%-24sprogram %7.1f ms (min %.1f, max %.1f)  target <= %.0f ms  %s\n", label.c_str(), programMs.median,
                programMs.min, programMs.max, limitMs, verdict(ok));
    flushLine();
    return ok;
}

bool printMemory(const std::string& label, const Spread& peakMiB, double textsMiB) {
    // The limit is the texts' size plus a fixed allowance: texts of 40 MiB allow 40 +
    // kMemoryAllowanceMiB.
    const double limit = textsMiB + kMemoryAllowanceMiB;
    const bool ok = peakMiB.median <= limit;
    std::printf("%-24sprogram %7.1f MiB (min %.1f, max %.1f)  UTF-8 texts %7.1f MiB  ratio %.2f  "
                "target <= %.1f MiB (texts + %.0f)  %s\n",
                label.c_str(), peakMiB.median, peakMiB.min, peakMiB.max, textsMiB, peakMiB.median / textsMiB, limit,
                kMemoryAllowanceMiB, verdict(ok));
    flushLine();
    return ok;
}

bool printIdle(const std::string& label, double percentOfCore, double seconds) {
    // Strictly below the limit: a reading equal to kIdleLimitPercent is MISSED.
    const bool ok = percentOfCore < kIdleLimitPercent;
    std::printf("%-24sprogram %7.2f %% of one core over %.0f s  target < %.2f %%  %s\n", label.c_str(), percentOfCore,
                seconds, kIdleLimitPercent, verdict(ok));
    flushLine();
    return ok;
}

} // namespace bench
