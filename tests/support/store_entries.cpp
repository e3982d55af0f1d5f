/*
 * Converts between store::Entry and a list of texts through store::entryText, which gives each
 * column's text by index.
 */
#include "support/store_entries.h"

namespace testing_support {

store::Entry entryOf(const QStringList& texts) {
    store::Entry entry;
    // Texts beyond kEntryTextCount are ignored; a list of 2 fills columns 0 and 1 and leaves the
    // rest empty.
    for (std::size_t column = 0; column < store::kEntryTextCount && qsizetype(column) < texts.size(); ++column)
        store::entryText(entry, column) = texts[qsizetype(column)];
    return entry;
}

QStringList textsOf(const store::Entry& entry) {
    QStringList texts;
    for (std::size_t column = 0; column < store::kEntryTextCount; ++column)
        texts << store::entryText(entry, column);
    return texts;
}

} // namespace testing_support
