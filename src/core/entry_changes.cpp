#include "core/entry_changes.h"

#include "core/colour_db.h"
#include "core/statements.h"

namespace core {
namespace {

ChangeResult runOneChange(const QString& statement) {
    const ScopedConnection connection;
    const bool done = connection.isOpen() && runChange(statement);
    return {done, lastResultCode(), lastInsertedRowId()};
}

} // namespace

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

ChangeResult insertEntry(const Entry& entry) {
    return runOneChange(insertStatement(trimSpaces(entry)));
}

ChangeResult deleteOneEntry(const Entry& entry) {
    return runOneChange(deleteOneEntryStatement(entry));
}

} // namespace core
