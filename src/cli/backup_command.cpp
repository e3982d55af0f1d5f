/*
 * Backs up a collection to a new file: the target is vetted first, the collection is then opened
 * read-only, and the exchange engine writes the copy. Each failure prints its reason and returns
 * kFailed; success prints both paths and returns kDone.
 */
#include "cli/collection_file.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/tool_output.h"
#include "exchange/collection_backup.h"

namespace cli {
namespace {

// Exactly one positional argument, the target, is taken; the only option is --db.
const CommandUsage kBackup{
    QStringLiteral("backup"),
    QStringLiteral("backup ZIEL [--db DATEI]"),
    QStringLiteral("Sichert die Sammlung in die neue Datei ZIEL."),
    QStringLiteral("Die Sicherung nimmt SQLites Online-Sicherung und ist auch bei geöffnetem Tessora sicher.\n"
                   "Eine Datei ZIEL, die es schon gibt, wird nicht überschrieben."),
    {databaseOption()},
    1,
    1,
};

} // namespace

const CommandUsage& backupUsage() {
    return kBackup;
}

int runBackup(const QStringList& arguments) {
    QCommandLineParser parser;
    if (const auto answered = parseCommandLine(parser, kBackup, arguments))
        return *answered;
    const QString target = parser.positionalArguments().first();
    const QString sourcePath = collectionPath(parser);
    // The target is refused before the collection is opened, so a refused target never touches the
    // source file.
    if (const QString refusal = exchange::backupTargetRefusal(target); !refusal.isEmpty()) {
        printError(refusal);
        return kFailed;
    }
    std::optional<core::Database> source = openCollection(sourcePath, core::Database::OpenMode::ReadOnly);
    if (!source)
        return kFailed;
    if (const QString failure = exchange::backupCollection(*source, sourcePath, target); !failure.isEmpty()) {
        printError(failure);
        return kFailed;
    }
    printReport(QStringLiteral("Sicherung von %1 geschrieben: %2").arg(shownPath(sourcePath), shownPath(target)));
    return kDone;
}

} // namespace cli
