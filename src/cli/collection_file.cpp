#include "cli/collection_file.h"

#include "cli/collection_home.h"
#include "cli/tool_output.h"
#include "core/entry.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace cli {

QString failureText(const core::Database& database, const QString& path) {
    return failureText(database.resultCode(), database.errorMessage(), path);
}

QString failureText(int resultCode, const QString& sqliteMessage, const QString& path) {
    const QString file = shownPath(path);
    // The low byte is the primary result; extended codes (SQLITE_IOERR_WRITE …) only add detail.
    switch (resultCode & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("Die Sammlung %1 ist gesperrt: ein anderes Programm schreibt gerade hinein.").arg(file);
    case SQLITE_READONLY:
        return QStringLiteral("Die Sammlung %1 ist schreibgeschützt.").arg(file);
    case SQLITE_CANTOPEN:
        return QStringLiteral("Die Sammlung %1 lässt sich nicht öffnen.").arg(file);
    case SQLITE_NOTADB:
        return QStringLiteral("%1 ist keine SQLite-Datenbank.").arg(file);
    case SQLITE_CORRUPT:
        return QStringLiteral("Die Sammlung %1 ist beschädigt.").arg(file);
    case SQLITE_FULL:
        return QStringLiteral("Der Datenträger von %1 ist voll.").arg(file);
    case SQLITE_IOERR:
        return QStringLiteral("Lese- oder Schreibfehler bei %1.").arg(file);
    default:
        return QStringLiteral("Fehler bei %1: %2").arg(file, sqliteMessage);
    }
}

QString tableShapeProblem(core::Database& database) {
    core::Statement columns = database.prepare(u"PRAGMA table_info(colours)");
    std::vector<QString> names;
    while (columns.step())
        names.push_back(columns.text(1));
    if (columns.resultCode() != SQLITE_DONE || !columns.isValid())
        return QString(); // the caller's next statement reports the failure itself
    if (names.empty())
        return QStringLiteral("Sie enthält keine Tabelle colours.");
    // The program reads the six texts by position after the leading key, and changes them by name.
    if (names.size() < 1 + core::kEntryTextCount)
        return QStringLiteral("Die Tabelle colours hat zu wenige Spalten.");
    for (std::size_t i = 0; i < core::kEntryTextCount; ++i)
        if (names[i + 1].compare(QLatin1String(core::kEntryColumns[i]), Qt::CaseInsensitive) != 0)
            return QStringLiteral("Spalte %1 der Tabelle colours heißt „%2“ statt „%3“.")
                .arg(i + 2)
                .arg(names[i + 1], QLatin1String(core::kEntryColumns[i]));
    return QString();
}

// Without --db the user may not know which file the tool looked for, so the message says where and why there.
QString missingCollectionText(const QString& path) {
    if (path.isEmpty())
        return whereLooked();
    QString text = QStringLiteral("Die Sammlung %1 gibt es nicht (anlegen mit: tessora-db init).").arg(shownPath(path));
    if (path == homeCollectionPath())
        text += u' ' + whereLooked();
    return text;
}

std::optional<core::Database> openCollection(const QString& path, core::Database::OpenMode mode) {
    // SQLite would report a missing file as "unable to open"; the user is better told it is not there.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        printError(missingCollectionText(path));
        return std::nullopt;
    }
    core::Database database(path, mode);
    if (!database.isOpen()) {
        printError(failureText(database, path));
        return std::nullopt;
    }
    database.setBusyTimeout(kToolBusyTimeoutMs);
    const QString problem = tableShapeProblem(database);
    if (!problem.isEmpty()) {
        printError(QStringLiteral("%1 ist keine Tessora-Sammlung. %2").arg(shownPath(path), problem));
        return std::nullopt;
    }
    if (database.resultCode() != SQLITE_OK && database.resultCode() != SQLITE_DONE &&
        database.resultCode() != SQLITE_ROW) {
        printError(failureText(database, path));
        return std::nullopt;
    }
    return database;
}

} // namespace cli
