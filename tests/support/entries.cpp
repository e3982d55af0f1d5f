/*
 * Converts test rows into the program's entry type and back. Stored NULLs become empty texts, and
 * lists of texts map onto an entry column by column through core::entryText.
 */
#include "support/entries.h"

namespace testing_support {

Entry::operator core::Entry() const {
    return core::Entry{category.value_or(QString()),
                       palette.value_or(QString()),
                       name.value_or(QString()),
                       {colour1.value_or(QString()), colour2.value_or(QString()), colour3.value_or(QString())}};
}

Entry entry(const QString& category, const QString& palette, const QString& name, const QString& colour1,
            const QString& colour2, const QString& colour3) {
    return {category, palette, name, colour1, colour2, colour3};
}

core::Entry entryOf(const QStringList& texts) {
    core::Entry entry;
    // Stops at the shorter of the two: texts past kEntryTextCount are ignored, and a short list
    // leaves later columns as default-constructed.
    for (std::size_t column = 0; column < core::kEntryTextCount && qsizetype(column) < texts.size(); ++column)
        core::entryText(entry, column) = texts[qsizetype(column)];
    return entry;
}

QStringList textsOf(const core::Entry& entry) {
    QStringList texts;
    for (std::size_t column = 0; column < core::kEntryTextCount; ++column)
        texts << core::entryText(entry, column);
    return texts;
}

} // namespace testing_support
