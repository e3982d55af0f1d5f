#pragma once

#include "core/database.h"
#include "core/keyed_rows.h"

#include <QString>
#include <optional>

// The stored row behind a row of the entry list, found by its key: the list's row n is the n-th row of the query
// that filled it, and that row is taken only while it still holds the texts the list shows. So an edit or a delete
// changes exactly the row the user selected, never a twin with the same texts, and never a row that another
// program put there since the list was filled.
namespace app {

struct ListedRow {
    QString keyExpression;
    core::StoredRow row;
};

// A connection for one change (read-write, never creating the file), or nothing after telling the user why.
std::optional<core::Database> openForChange(const QString& title);

// The stored row behind list row 'listRow', or nothing after a message box titled 'title' says why (the table
// has no key to tell rows apart, the row changed meanwhile, the file cannot be read).
std::optional<ListedRow> findListedRow(core::Database& database, int listRow, const QString& title);

// Shows the message box for a collection whose rows could not be read (locked by another program, unreadable):
// nothing was changed, and whatever the user asked for can be tried again.
void reportReadFailure(int resultCode, const QString& title);

// Shows the message box for a change SQLite refused or found changed meanwhile; nothing for one that was done.
void reportChange(core::RowChange change, const QString& title);

// Every entry listed, with the row of this key selected and in view; when the key is no longer there, the row that
// took its place (the last row when it was the last).
void refillSelecting(core::Database& database, const QString& keyExpression, qint64 key);
// The same on a connection of its own, the key's name found anew (every entry listed, the first row selected, when
// the table has none).
void refillSelectingKey(qint64 key);

} // namespace app
