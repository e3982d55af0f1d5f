#pragma once

#include <string>

// What the benchmark reads about its own process and the machine. Each platform reports these in its own way
// (/proc and getrusage on Linux, the process API on Windows), so this is the one place that knows how.
namespace bench {

// The highest resident memory this process has had, in MiB. Ends the run when the platform cannot tell.
double peakResidentMiB();

// Processor time this process has used so far, user and system together, in seconds.
double processCpuSeconds();

// The processor's model name as the system reports it, or "unknown processor".
std::string processorModel();

} // namespace bench
