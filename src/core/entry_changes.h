#pragma once

#include "core/database.h"
#include "core/entry.h"

#include <QString>

// A new entry into the collection, as the new-entry window stores it; what a failure means to the user is the
// caller's business, so a tool without windows can use it too.
namespace core {

struct ChangeResult {
    bool done = false;
    int resultCode = 0; // SQLite's result code of the open or the statement
    qint64 rowId = 0;   // the rowid SQLite gave an inserted row
};

// Leading and trailing U+0020 removed; tabs and everything else stay.
QString trimSpaces(const QString& text);
Entry trimSpaces(const Entry& entry);

// Stores one entry with its six texts trimmed of leading and trailing spaces.
ChangeResult insertEntry(Database& database, const Entry& entry);

} // namespace core
