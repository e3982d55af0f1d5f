#include "cli/collection_file.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/tool_output.h"
#include "exchange/backup_partial.h"
#include "exchange/collection_access.h"

#include <QFileInfo>
#include <QTemporaryFile>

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
    // A symlink counts as there even when what it points to is not: the final rename would refuse it only after
    // the whole copy, in the system's English words.
    const QFileInfo targetInfo(target);
    if (targetInfo.isSymLink() && !targetInfo.exists()) {
        printError(QStringLiteral("%1 ist ein Verweis auf „%2“, das es nicht gibt; er wird nicht überschrieben.")
                       .arg(shownPath(target), targetInfo.symLinkTarget()));
        return kFailed;
    }
    if (targetInfo.exists()) {
        printError(QStringLiteral("Die Datei %1 gibt es schon; sie wird nicht überschrieben.").arg(shownPath(target)));
        return kFailed;
    }
    std::optional<core::Database> source = openCollection(sourcePath, core::Database::OpenMode::ReadOnly);
    if (!source)
        return kFailed;

    // The copy is made beside the target and only renamed to it when whole, so a failed backup leaves nothing.
    exchange::removeBackupLeftovers(target);
    QTemporaryFile partial(exchange::backupPartialTemplate(target));
    if (!partial.open()) {
        printError(QStringLiteral("Die Sicherung %1 lässt sich nicht anlegen: %2")
                       .arg(shownPath(target), partial.errorString()));
        return kFailed;
    }
    partial.close();
    {
        core::Database copy(partial.fileName(), core::Database::OpenMode::ReadWrite);
        if (!copy.isOpen()) {
            printError(QStringLiteral("Die Sicherung nach %1 ist fehlgeschlagen: %2")
                           .arg(shownPath(target), copy.errorMessage()));
            return kFailed;
        }
        if (!core::backupDatabase(*source, copy, exchange::kBusyTimeoutMs)) {
            if (core::failureOf(copy.resultCode()) == core::Failure::Busy ||
                core::failureOf(copy.resultCode()) == core::Failure::Locked)
                printError(QStringLiteral("Die Sammlung %1 war %2 s lang von einem anderen Programm gesperrt; die "
                                          "Sicherung wurde abgebrochen. Bitte später noch einmal versuchen.")
                               .arg(shownPath(sourcePath))
                               .arg(exchange::kBusyTimeoutMs / 1000));
            else
                printError(QStringLiteral("Die Sicherung nach %1 ist fehlgeschlagen: %2")
                               .arg(shownPath(target), copy.errorMessage()));
            return kFailed;
        }
    }
    // The backup may be read by whoever may read the collection, no more and no less (the temporary file is 0600).
    if (!partial.setPermissions(QFile::permissions(sourcePath))) {
        printError(QStringLiteral("Die Rechte der Sicherung %1 lassen sich nicht setzen: %2")
                       .arg(shownPath(target), partial.errorString()));
        return kFailed;
    }
    // rename() refuses an existing target, so a file that appeared meanwhile is not overwritten either.
    if (!partial.rename(target)) {
        if (QFileInfo(target).exists() || QFileInfo(target).isSymLink())
            printError(
                QStringLiteral("Die Datei %1 ist während der Sicherung entstanden; sie wird nicht überschrieben.")
                    .arg(shownPath(target)));
        else
            printError(QStringLiteral("Die Sicherung lässt sich nicht nach %1 bringen: %2")
                           .arg(shownPath(target), partial.errorString()));
        return kFailed;
    }
    partial.setAutoRemove(false);
    printReport(QStringLiteral("Sicherung von %1 geschrieben: %2").arg(shownPath(sourcePath), shownPath(target)));
    return kDone;
}

} // namespace cli
