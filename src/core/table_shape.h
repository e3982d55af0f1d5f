#pragma once

#include "core/database.h"

#include <QString>

// What the window may take for granted about the table colours, so that after an import it can show the rows the
// import read and wrote instead of reading the whole table back. Checked inside the import's transaction, where
// no other program can change the table; anything unusual answers false, and the window then reads as always.
namespace core {

// True when "SELECT * FROM colours" gives the stored rows in rowid order, and its columns 1 to 6 are the six
// texts exactly as readEntries() reads them, or for a new row, exactly the UTF-8 bytes inserted: a UTF-8
// database, a table of seven columns (the first its INTEGER PRIMARY KEY, the six texts of declared type TEXT,
// none hidden or generated), no trigger and no unique index on it, and a plain scan of the table as SQLite's plan
// for both reads.
bool listsRowsAsStored(Database& database);

// True when the filter list query 'listQuery' ("SELECT DISTINCT <column> FROM colours") gives each value of
// 'column' once, in the order of its first row in that scan, telling texts apart byte by byte: its plan is the
// scan with a temporary b-tree for the values seen, and the column's collation is BINARY. Values that are not
// texts compare otherwise (NULL, numbers); the caller must see that there are none.
bool distinctListFollowsScan(Database& database, const QString& listQuery, const char* column);

} // namespace core
