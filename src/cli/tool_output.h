#pragma once

#include "exchange/shown_path.h"

#include <QString>

// What tessora-db says and how it ends. Reports go to standard output, errors and warnings to standard error,
// each line prefixed with the tool's name so it stands out in a script's log.
namespace cli {

enum ExitCode : int {
    kDone = 0,       // the command did what it was asked
    kFailed = 1,     // it could not; nothing was changed
    kWrongUsage = 2, // the command line was not understood
};

void printReport(const QString& text);
void printError(const QString& text);
void printWarning(const QString& text);
// A line for the user on standard error without any prefix beyond the tool's name.
void printNote(const QString& text);

// Whether standard error is a terminal: progress is shown there only, never into a pipe or a log file.
bool errorsGoToTerminal();

// The window program words its counts and file names the same way (exchange/shown_path.h).
using exchange::entryCount;
using exchange::shownPath;

} // namespace cli
