#pragma once

#include "core/shown_text.h"

#include <QDir>
#include <QString>

// File names in messages as the user's system writes them, in both programs. A name may hold any character but
// "/" and NUL; its control characters are shown as codes, as in every text a message quotes (core/shown_text.h).
namespace exchange {

inline QString shownPath(const QString& path) {
    return core::escapedText(QDir::toNativeSeparators(path));
}

// "1 Eintrag", "2 Einträge": the count with its noun in the right number, for summaries.
inline QString entryCount(qint64 count) {
    return count == 1 ? QStringLiteral("1 Eintrag") : QStringLiteral("%1 Einträge").arg(count);
}

} // namespace exchange
