/*
 * Turns SQLite failures on a collection file into German sentences, and opens a collection only
 * after its colours table has been checked. openCollectionFile first opens the connection, then
 * asks tableShapeProblem whether the columns match core::kEntryColumns, then looks at the
 * connection's last result code. That last step catches a failed column read, which
 * tableShapeProblem leaves unreported, and still words it through failureText. Only a connection
 * that passes all three steps is moved into the result.
 */
#include "exchange/collection_access.h"

#include "core/entry.h"
#include "core/entry_statements.h"
#include "core/shown_text.h"
#include "exchange/shown_path.h"

namespace exchange {

QString failureText(const core::Database& database, const QString& path) {
    return failureText(database.resultCode(), database.errorMessage(), path);
}

// Busy and Locked share one sentence. None and Other fall through to the generic text with
// SQLite's own message, so a code that failureOf does not sort still names the file.
QString failureText(int resultCode, const QString& sqliteMessage, const QString& path) {
    const QString file = shownPath(path);
    switch (core::failureOf(resultCode)) {
    case core::Failure::Busy:
    case core::Failure::Locked:
        return QStringLiteral("Die Sammlung %1 ist gesperrt: ein anderes Programm schreibt gerade hinein.").arg(file);
    case core::Failure::ReadOnly:
        return QStringLiteral("Die Sammlung %1 ist schreibgeschützt.").arg(file);
    case core::Failure::CantOpen:
        return QStringLiteral("Die Sammlung %1 lässt sich nicht öffnen.").arg(file);
    case core::Failure::NotADatabase:
        return QStringLiteral("%1 ist keine SQLite-Datenbank.").arg(file);
    case core::Failure::Corrupt:
        return QStringLiteral("Die Sammlung %1 ist beschädigt.").arg(file);
    case core::Failure::Full:
        return QStringLiteral("Der Datenträger von %1 ist voll.").arg(file);
    case core::Failure::IoError:
        return QStringLiteral("Lese- oder Schreibfehler bei %1.").arg(file);
    case core::Failure::None:
    case core::Failure::Other:
        break;
    }
    return QStringLiteral("Fehler bei %1: %2").arg(file, sqliteMessage);
}

QString tableShapeProblem(core::Database& database) {
    const std::optional<std::vector<QString>> read = core::tableColumnNames(database);
    if (!read)
        return QString(); // the caller's next statement reports the failure itself
    const std::vector<QString>& names = *read;
    if (names.empty())
        return QStringLiteral("Sie enthält keine Tabelle colours.");
    // The program reads the six texts by position after the leading key, and changes them by name.
    if (names.size() < 1 + core::kEntryTextCount)
        return QStringLiteral("Die Tabelle colours hat zu wenige Spalten.");
    // Position 0 is the key, so entry column i sits at names[i + 1] and is shown to the user as
    // column i + 2, counting from one: the first text column (i = 0) is reported as column 2.
    for (std::size_t i = 0; i < core::kEntryTextCount; ++i)
        if (names[i + 1].compare(QLatin1String(core::kEntryColumns[i]), Qt::CaseInsensitive) != 0)
            return QStringLiteral("Spalte %1 der Tabelle colours heißt „%2“ statt „%3“.")
                .arg(i + 2)
                .arg(core::shownText(names[i + 1]), QLatin1String(core::kEntryColumns[i]));
    return QString();
}

OpenedCollection openCollectionFile(const QString& path, core::Database::OpenMode mode) {
    OpenedCollection opened;
    core::Database database(path, mode);
    if (!database.isOpen()) {
        opened.error = failureText(database, path);
        return opened;
    }
    const QString problem = tableShapeProblem(database);
    if (!problem.isEmpty()) {
        opened.error = QStringLiteral("%1 ist keine Tessora-Sammlung. %2").arg(shownPath(path), problem);
        return opened;
    }
    // Here the failure that tableShapeProblem returned empty for, when the column names could not
    // be read, is turned into a message.
    if (core::failureOf(database.resultCode()) != core::Failure::None) {
        opened.error = failureText(database, path);
        return opened;
    }
    opened.database = std::move(database);
    return opened;
}

} // namespace exchange
