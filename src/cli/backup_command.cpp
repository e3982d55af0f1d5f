#include "cli/collection_file.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/tool_output.h"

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
        if (!copy.isOpen() || !core::backupDatabase(*source, copy)) {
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
