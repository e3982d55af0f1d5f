/*
 * Asks for a target file whose proposed name carries today's date, turns away any target the
 * exchange rules refuse, opens the collection read-only and copies it. It then reports the shown
 * target path or the failure text; every failing step ends the action after its own message.
 */
#include "app/collection_backup.h"

#include "app/exchange_collection.h"
#include "exchange/collection_backup.h"
#include "exchange/shown_path.h"
#include "gui/dialogs.h"
#include "gui/file_dialogs.h"

#include <QDate>

namespace app {
namespace {

const QString kTitle = QStringLiteral("Sammlung sichern");

} // namespace

void backupCollection() {
    // The date is in yyyy-MM-dd form, so backups made on different days propose different names.
    const QString proposed =
        QStringLiteral("colours-%1.tsdb").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    const gui::SaveChoice target =
        gui::chooseFileToSave(kTitle, proposed, {QStringLiteral("Tessora-Sammlung (*.tsdb)")}, {QStringLiteral("tsdb")},
                              0, gui::Overwrite::DoNotAsk);
    // An empty path means no file was chosen, so the action ends without a message.
    if (target.path.isEmpty())
        return;
    if (const QString refusal = exchange::backupTargetRefusal(target.path); !refusal.isEmpty()) {
        gui::showMessage(kTitle, refusal);
        return;
    }
    // openCollectionFor has already shown why it failed, so nothing more is said here.
    std::optional<core::Database> source = openCollectionFor(kTitle, core::Database::OpenMode::ReadOnly);
    if (!source)
        return;
    // An empty failure text means the copy succeeded.
    const QString failure = exchange::backupCollection(*source, collectionFilePath(), target.path);
    gui::showMessage(kTitle,
                     failure.isEmpty()
                         ? QStringLiteral("Die Sammlung ist gesichert: %1").arg(exchange::shownPath(target.path))
                         : failure);
}

} // namespace app
