/*
 * Finds entry texts longer than kMaxTextChars and words the message that reports one.
 */
#include "palette/palette.h"

#include "core/shown_text.h"

namespace palette {
// Returns the index of the first column whose text is too long, so only that column is reported
// even when several are.
std::optional<std::size_t> overlongText(const core::Entry& entry) {
    for (std::size_t column = 0; column < core::kEntryTextCount; ++column)
        if (core::textLength(entry, column) > kMaxTextChars)
            return column;
    return std::nullopt;
}

QString overlongTextMessage(std::int64_t number, const core::Entry& entry, std::size_t column, const QString& done) {
    // The name is passed through shownText before it appears in the message.
    const QString name = core::shownText(entry.name);
    // One arg() call, so a "%3" in the name stays as it is.
    return QStringLiteral("Eintrag %1 („%2“): %3 ist %4 Zeichen lang, höchstens %5 werden %6")
        .arg(QString::number(number), name, QString::fromLatin1(core::kEntryColumns[column]),
             QString::number(core::textLength(entry, column)), QString::number(kMaxTextChars), done);
}

} // namespace palette
