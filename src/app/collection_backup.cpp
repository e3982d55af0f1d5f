#include "app/collection_backup.h"

#include "app/exchange_collection.h"
#include "exchange/backup_partial.h"
#include "exchange/shown_path.h"
#include "gui/dialogs.h"
#include "gui/file_dialogs.h"

#include <QDate>
#include <QFileInfo>
#include <QTemporaryFile>

namespace app {
namespace {

const QString kTitle = QStringLiteral("Sammlung sichern");

// Empty after success, else why the backup failed. The copy is made beside the target and only renamed to it
// when whole, so a failed backup leaves nothing.
QString backupInto(core::Database& source, const QString& target) {
    exchange::removeBackupLeftovers(target);
    QTemporaryFile partial(exchange::backupPartialTemplate(target));
    if (!partial.open())
        return QStringLiteral("Die Sicherung %1 lässt sich nicht anlegen: %2")
            .arg(exchange::shownPath(target), partial.errorString());
    partial.close();
    {
        core::Database copy(partial.fileName(), core::Database::OpenMode::ReadWrite);
        if (!copy.isOpen() || !core::backupDatabase(source, copy))
            return QStringLiteral("Die Sicherung nach %1 ist fehlgeschlagen: %2")
                .arg(exchange::shownPath(target), copy.isOpen() ? copy.errorMessage() : source.errorMessage());
    }
    // rename() refuses an existing target, so a file that appeared meanwhile is not overwritten either.
    if (!partial.rename(target))
        return QStringLiteral("Die Sicherung lässt sich nicht nach %1 bringen: %2")
            .arg(exchange::shownPath(target), partial.errorString());
    partial.setAutoRemove(false);
    return QString();
}

} // namespace

void backupCollection() {
    const QString proposed =
        QStringLiteral("colours-%1.tsdb").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    const gui::SaveChoice target =
        gui::chooseFileToSave(kTitle, proposed, {QStringLiteral("Tessora-Sammlung (*.tsdb)")}, {QStringLiteral("tsdb")},
                              0, gui::Overwrite::DoNotAsk);
    if (target.path.isEmpty())
        return;
    if (QFileInfo::exists(target.path)) {
        gui::showMessage(kTitle, QStringLiteral("Die Datei %1 gibt es schon; sie wird nicht überschrieben.")
                                     .arg(exchange::shownPath(target.path)));
        return;
    }
    std::optional<core::Database> source = openCollectionFor(kTitle, core::Database::OpenMode::ReadOnly);
    if (!source)
        return;
    const QString failure = backupInto(*source, target.path);
    gui::showMessage(kTitle,
                     failure.isEmpty()
                         ? QStringLiteral("Die Sammlung ist gesichert: %1").arg(exchange::shownPath(target.path))
                         : failure);
}

} // namespace app
