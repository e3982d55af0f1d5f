#include "exchange/collection_backup.h"

#include "core/failure_reason.h"
#include "exchange/backup_partial.h"
#include "exchange/collection_access.h"
#include "exchange/dangling_link.h"
#include "exchange/shown_path.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>

namespace exchange {

QString backupTargetRefusal(const QString& target) {
    if (QString refusal = danglingLinkRefusal(target); !refusal.isEmpty())
        return refusal;
    if (QFileInfo::exists(target))
        return QStringLiteral("Die Datei %1 gibt es schon; sie wird nicht überschrieben.").arg(shownPath(target));
    return QString();
}

QString backupCollection(core::Database& source, const QString& sourcePath, const QString& target) {
    // A backup killed midway left its partial copy beside the target; it goes before the next one is made.
    removeBackupLeftovers(target);
    QTemporaryFile partial(backupPartialTemplate(target));
    errno = 0;
    if (!partial.open())
        return QStringLiteral("Die Sicherung %1 lässt sich nicht anlegen: %2")
            .arg(shownPath(target), core::systemReason(errno, partial.errorString()));
    partial.close();
    {
        core::Database copy(partial.fileName(), core::Database::OpenMode::ReadWrite);
        if (!copy.isOpen())
            return QStringLiteral("Die Sicherung nach %1 ist fehlgeschlagen: %2.")
                .arg(shownPath(target), core::databaseReason(copy.resultCode(), copy.errorMessage()));
        if (!core::backupDatabase(source, copy)) {
            const core::Failure failure = core::failureOf(copy.resultCode());
            if (failure == core::Failure::Busy || failure == core::Failure::Locked)
                return QStringLiteral("Die Sammlung %1 war %2 s lang von einem anderen Programm gesperrt; die "
                                      "Sicherung wurde abgebrochen. Bitte später noch einmal versuchen.")
                    .arg(shownPath(sourcePath))
                    .arg(core::Database::kBusyTimeoutMs / 1000);
            return QStringLiteral("Die Sicherung nach %1 ist fehlgeschlagen: %2.")
                .arg(shownPath(target),
                     core::databaseReason(copy.resultCode(), copy.errorMessage(), copy.systemErrorNumber()));
        }
    }
    // The backup may be read by whoever may read the collection, no more and no less (the partial copy is 0600).
    const QFile::Permissions permissions = QFile::permissions(sourcePath);
    errno = 0;
    if (!partial.setPermissions(permissions))
        return QStringLiteral("Die Rechte der Sicherung %1 lassen sich nicht setzen: %2")
            .arg(shownPath(target), core::systemReason(errno, partial.errorString()));
    // rename() refuses an existing target, so a file that appeared meanwhile is not overwritten either.
    errno = 0;
    if (!partial.rename(target)) {
        const int renameError = errno; // before the look at the target below sets its own
        if (QFileInfo(target).exists() || QFileInfo(target).isSymLink())
            return QStringLiteral("Die Datei %1 ist während der Sicherung entstanden; sie wird nicht überschrieben.")
                .arg(shownPath(target));
        return QStringLiteral("Die Sicherung lässt sich nicht nach %1 bringen: %2")
            .arg(shownPath(target), core::systemReason(renameError, partial.errorString()));
    }
    partial.setAutoRemove(false);
    return QString();
}

} // namespace exchange
