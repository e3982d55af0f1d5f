#include "cli/commands.h"

#include "cli/collection_file.h"
#include "cli/command_line.h"
#include "cli/tool_output.h"
#include "core/database.h"
#include "core/failure_reason.h"
#include "core/statements.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace cli {
namespace {

const CommandUsage kInit{
    QStringLiteral("init"),
    QStringLiteral("init [--sample] [DATEI]"),
    QStringLiteral("Legt eine neue, leere Sammlung an (ohne DATEI: die von Tessora, siehe unten)."),
    QStringLiteral("Ohne DATEI entsteht colours.tsdb im Ordner von Tessora, dem Ordner, den auch der Starter tessora\n"
                   "öffnet: $TESSORA_HOME, sonst $XDG_DATA_HOME/tessora, sonst ~/.local/share/tessora; der Ordner\n"
                   "wird bei Bedarf angelegt.\n"
                   "Eine Datei, die es schon gibt, bleibt unberührt: der Befehl endet dann mit Code 1."),
    {QCommandLineOption(QStringLiteral("sample"), QStringLiteral("Füllt die neue Sammlung mit den Beispielfarben."))},
    0,
    1,
};

QString sampleCollectionScript() {
    QFile script(QStringLiteral(":/sample_collection.sql"));
    if (!script.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(script.readAll());
}

// Fills the freshly made, empty file. False when SQLite refused; the caller removes the file again.
bool createTable(const QString& path, bool withSample) {
    core::Database database(path, core::Database::OpenMode::ReadWrite);
    if (!database.isOpen()) {
        printError(failureText(database, path));
        return false;
    }
    // The sample script makes the same table as createTableStatement() and fills it in one transaction.
    const QString script = withSample ? sampleCollectionScript() : core::createTableStatement();
    if (script.isEmpty() || !database.execute(script)) {
        printError(failureText(database, path));
        return false;
    }
    return true;
}

} // namespace

const CommandUsage& initUsage() {
    return kInit;
}

int runInit(const QStringList& arguments) {
    QCommandLineParser parser;
    if (const auto answered = parseCommandLine(parser, kInit, arguments))
        return *answered;
    const QStringList files = parser.positionalArguments();
    const QString path = files.isEmpty() ? defaultCollectionPath() : files.first();
    if (path.isEmpty()) {
        printError(missingCollectionText(path));
        return kFailed;
    }
    // Tessora's own folder may not be there before the launcher's first start; a named file's folder must be.
    if (files.isEmpty() && !QDir().mkpath(QFileInfo(path).absolutePath())) {
        printError(
            QStringLiteral("Der Ordner %1 lässt sich nicht anlegen.").arg(shownPath(QFileInfo(path).absolutePath())));
        return kFailed;
    }

    // NewOnly fails when the file exists, in the same step that would create it, so a collection that appears
    // meanwhile is never taken over either.
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        const QString reason = core::systemReason(errno, file.errorString()); // before exists() sets errno anew
        if (file.exists())
            printError(QStringLiteral("Die Datei %1 gibt es schon; sie bleibt unverändert.").arg(shownPath(path)));
        else
            printError(QStringLiteral("Die Datei %1 lässt sich nicht anlegen: %2").arg(shownPath(path), reason));
        return kFailed;
    }
    file.close();
    if (!createTable(path, parser.isSet(QStringLiteral("sample")))) {
        QFile::remove(path);
        return kFailed;
    }
    printReport(parser.isSet(QStringLiteral("sample"))
                    ? QStringLiteral("Neue Sammlung mit den Beispielfarben angelegt: %1").arg(shownPath(path))
                    : QStringLiteral("Neue, leere Sammlung angelegt: %1").arg(shownPath(path)));
    return kDone;
}

} // namespace cli
