#include "app/exchange_collection.h"

#include "core/colour_db.h"
#include "exchange/collection_access.h"
#include "exchange/shown_path.h"
#include "gui/action_feedback.h"
#include "gui/dialogs.h"

#include <QFileInfo>

namespace app {

QString collectionFilePath() {
    return QFileInfo(QString::fromLatin1(core::kDatabaseFile)).absoluteFilePath();
}

std::optional<core::Database> openCollectionFor(const QString& title, core::Database::OpenMode mode) {
    const QString path = collectionFilePath();
    // SQLite would call a missing file "unable to open"; the user is better told it is not there.
    if (!QFileInfo(path).isFile()) {
        gui::showMessage(title, QStringLiteral("Die Sammlung %1 gibt es nicht.").arg(exchange::shownPath(path)));
        return std::nullopt;
    }
    exchange::OpenedCollection opened = exchange::openCollectionFile(path, mode);
    if (!opened.database)
        gui::showMessage(title, opened.error);
    else // the window is painted during a long statement (the look-up of every stored entry before an import)
        opened.database->setProgressHook(&gui::noteLongWork);
    return std::move(opened.database);
}

} // namespace app
