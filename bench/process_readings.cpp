#include "process_readings.h"

#include "harness.h"

#include <QFile>
#include <QString>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// psapi.h needs the types windows.h declares.
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

namespace bench {

#if defined(_WIN32)

double peakResidentMiB() {
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        fail(QStringLiteral("cannot read the process's memory counters"));
    return double(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

double processCpuSeconds() {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        fail(QStringLiteral("cannot read the process's processor time"));
    const auto seconds = [](const FILETIME& t) { // counted in 100 ns steps
        return double((ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

std::string processorModel() {
    const QByteArray name = qgetenv("PROCESSOR_IDENTIFIER");
    return name.isEmpty() ? "unknown processor" : name.toStdString();
}

#else

double peakResidentMiB() {
#if defined(__linux__)
    // VmHWM starts afresh at exec; ru_maxrss may carry over the peak of the process that forked this one, so on
    // Linux it is no fallback: a figure that may be wrong ends the run.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(QStringLiteral("cannot read /proc/self/status"));
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).simplified().split(' ').value(0).toDouble() / 1024; // reported in kB
    }
    fail(QStringLiteral("no VmHWM in /proc/self/status"));
#else
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        fail(QStringLiteral("cannot read the process's peak memory"));
#if defined(__APPLE__)
    return double(usage.ru_maxrss) / (1024.0 * 1024.0); // bytes there
#else
    return double(usage.ru_maxrss) / 1024.0; // kB elsewhere
#endif
#endif
}

double processCpuSeconds() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        fail(QStringLiteral("cannot read the process's processor time"));
    const auto seconds = [](const timeval& t) {
        return double(t.tv_sec) + double(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::string processorModel() {
    QFile cpuinfo(QStringLiteral("/proc/cpuinfo"));
    if (cpuinfo.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (const QByteArray& line : cpuinfo.readAll().split('\n'))
            if (line.startsWith("model name"))
                return line.mid(line.indexOf(':') + 1).trimmed().toStdString();
    }
    return "unknown processor";
}

#endif

} // namespace bench
