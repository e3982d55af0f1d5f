#pragma once

#include <QDir>
#include <QString>

// File names in messages as the user's system writes them, in both programs.
namespace exchange {

inline QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// "1 Eintrag", "2 Einträge": the count with its noun in the right number, for summaries.
inline QString entryCount(qint64 count) {
    return count == 1 ? QStringLiteral("1 Eintrag") : QStringLiteral("%1 Einträge").arg(count);
}

} // namespace exchange
