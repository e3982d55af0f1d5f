#pragma once

#include "core/entry.h"

#include <QString>

// The two ways the window program changes the collection: one entry in, one entry out. Each runs on its own
// connection to colours.tsdb in the working directory and reports whether it worked; what a failure means to
// the user is the caller's business, so a tool without windows can use them too.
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
ChangeResult insertEntry(const Entry& entry);

// Removes one stored row whose six texts read back as the entry's, leaving its twins.
ChangeResult deleteOneEntry(const Entry& entry);

} // namespace core
