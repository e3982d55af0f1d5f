/*
 * Names the temporary copy a backup writes beside its target, and sweeps away such copies left
 * from earlier runs. Both use the same mark, so the sweep matches only names this template yields.
 */
#include "exchange/backup_partial.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace exchange {
namespace {

const QString kPartialMark = QStringLiteral(".teilsicherung-");

} // namespace

QString backupPartialTemplate(const QString& target) {
    return QFileInfo(target).absoluteFilePath() + kPartialMark + QStringLiteral("XXXXXX");
}

int removeBackupLeftovers(const QString& target) {
    const QFileInfo info(target);
    // Exactly the names QTemporaryFile makes from the template (six letters or digits), and their journals.
    const QRegularExpression partial(u'^' + QRegularExpression::escape(info.fileName() + kPartialMark) +
                                     QStringLiteral("[A-Za-z0-9]{6}(-journal)?$"));
    QDir folder = info.absoluteDir();
    int removed = 0;
    // Hidden and system files are listed too. A file counts only when it matches and its removal
    // succeeds.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (partial.match(name).hasMatch() && folder.remove(name))
            ++removed;
    return removed;
}

} // namespace exchange
