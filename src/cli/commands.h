#pragma once

#include <QStringList>

// The commands of tessora-db. Each takes its own command line (its name first) and returns the exit code.
namespace cli {

struct CommandSpec;

int runInit(const QStringList& arguments);
int runImport(const QStringList& arguments);
int runExport(const QStringList& arguments);
int runCheck(const QStringList& arguments);
int runBackup(const QStringList& arguments);

const CommandSpec& initSpec();
const CommandSpec& importSpec();
const CommandSpec& exportSpec();
const CommandSpec& checkSpec();
const CommandSpec& backupSpec();

} // namespace cli
