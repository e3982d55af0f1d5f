#include "cli/collection_file.h"

#include "cli/collection_home.h"
#include "cli/tool_output.h"
#include "exchange/collection_access.h"

#include <QFileInfo>

namespace cli {

// The words are the exchange engine's, so the window program says the same.
QString failureText(const core::Database& database, const QString& path) {
    return exchange::failureText(database, path);
}

QString failureText(int resultCode, const QString& sqliteMessage, const QString& path) {
    return exchange::failureText(resultCode, sqliteMessage, path);
}

QString tableShapeProblem(core::Database& database) {
    return exchange::tableShapeProblem(database);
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
    exchange::OpenedCollection opened = exchange::openCollectionFile(path, mode);
    if (!opened.database)
        printError(opened.error);
    return std::move(opened.database);
}

} // namespace cli
