#pragma once

#include <QStringList>

// The commands of tessora-db. Each takes its own command line (its name first) and returns the exit code.
namespace cli {

struct CommandUsage;

int runInit(const QStringList& arguments);
int runImport(const QStringList& arguments);
int runExport(const QStringList& arguments);
int runCheck(const QStringList& arguments);
int runBackup(const QStringList& arguments);
int runInfo(const QStringList& arguments);
int runSimilar(const QStringList& arguments);

const CommandUsage& initUsage();
const CommandUsage& importUsage();
const CommandUsage& exportUsage();
const CommandUsage& checkUsage();
const CommandUsage& backupUsage();
const CommandUsage& infoUsage();
const CommandUsage& similarUsage();

} // namespace cli
