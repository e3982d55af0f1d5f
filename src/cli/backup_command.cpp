#include "cli/collection_file.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/tool_output.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <sqlite3.h>

namespace cli {
namespace {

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

// Copies every page of 'source' into 'target' in one step, under one read lock, so the copy is one consistent
// state of the collection even while the program writes to it.
bool copyPages(core::Database& source, core::Database& target) {
    sqlite3_backup* backup = sqlite3_backup_init(target.handle(), "main", source.handle(), "main");
    if (!backup)
        return false;
    int rc = SQLITE_OK;
    do {
        rc = sqlite3_backup_step(backup, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(50);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    return sqlite3_backup_finish(backup) == SQLITE_OK && rc == SQLITE_DONE;
}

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
    if (QFileInfo::exists(target)) {
        printError(QStringLiteral("Die Datei %1 gibt es schon; sie wird nicht überschrieben.").arg(shownPath(target)));
        return kFailed;
    }
    std::optional<core::Database> source = openCollection(sourcePath, core::Database::OpenMode::ReadOnly);
    if (!source)
        return kFailed;

    // The copy is made beside the target and only renamed to it when whole, so a failed backup leaves nothing.
    QTemporaryFile partial(QFileInfo(target).absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!partial.open()) {
        printError(QStringLiteral("Die Sicherung %1 lässt sich nicht anlegen: %2")
                       .arg(shownPath(target), partial.errorString()));
        return kFailed;
    }
    partial.close();
    {
        core::Database copy(partial.fileName(), core::Database::OpenMode::ReadWrite);
        if (!copy.isOpen() || !copyPages(*source, copy)) {
            printError(QStringLiteral("Die Sicherung nach %1 ist fehlgeschlagen: %2")
                           .arg(shownPath(target), copy.isOpen() ? copy.errorMessage() : source->errorMessage()));
            return kFailed;
        }
    }
    // rename() refuses an existing target, so a file that appeared meanwhile is not overwritten either.
    if (!partial.rename(target)) {
        printError(QStringLiteral("Die Sicherung lässt sich nicht nach %1 bringen: %2")
                       .arg(shownPath(target), partial.errorString()));
        return kFailed;
    }
    partial.setAutoRemove(false);
    printReport(QStringLiteral("Sicherung von %1 geschrieben: %2").arg(shownPath(sourcePath), shownPath(target)));
    return kDone;
}

} // namespace cli
