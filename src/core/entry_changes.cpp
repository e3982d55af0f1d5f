#include "core/entry_changes.h"

#include "core/statements.h"

namespace core {

QString trimSpaces(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

Entry trimSpaces(const Entry& entry) {
    Entry trimmed;
    for (std::size_t column = 0; column < kEntryTextCount; ++column)
        entryText(trimmed, column) = trimSpaces(entryText(entry, column));
    return trimmed;
}

ChangeResult insertEntry(Database& database, const Entry& entry) {
    if (!database.isOpen())
        return {false, database.resultCode(), 0}; // why it did not open
    Statement insert = database.prepare(insertEntryStatement());
    if (!insert.isValid())
        return {false, database.resultCode(), 0};
    const Entry trimmed = trimSpaces(entry);
    for (std::size_t column = 0; column < kEntryTextCount; ++column)
        insert.bindText(int(column) + 1, entryText(trimmed, column));
    insert.step();
    const bool done = insert.finished();
    // A stored row reports SQLite's OK (0), as the open that preceded it did, rather than the step's DONE.
    return {done, done ? 0 : insert.resultCode(), done ? database.lastInsertRowId() : 0};
}

} // namespace core
