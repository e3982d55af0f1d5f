#pragma once

#include "core/database.h"

#include <QString>
#include <optional>
#include <vector>

// Rows of the table colours addressed by their key, copied whole and put back exactly: what editing one entry
// among twins, and taking a change back, need. Texts that two rows share never decide which row is meant.
namespace core {

// The SQL that names a row's key in this collection: SQLite's rowid under whichever of its names (rowid, _rowid_,
// oid) no column of the table shadows, else the table's single INTEGER PRIMARY KEY column. Nothing when the table
// has no such key (a table without rowid keyed by something else, or every rowid name taken by a column): then
// no row can be told apart from its twins, and nothing may be changed one row at a time.
std::optional<QString> rowKeyExpression(Database& database);

// One stored row: every column's name and value exactly as stored, as SELECT * gives them (the leading column
// first, then the six texts), and the key it is found by.
struct StoredRow {
    qint64 key = 0;
    std::vector<QString> columns;
    std::vector<StoredValue> values;

    bool operator==(const StoredRow& other) const = default;
};

// The row with this key, or nothing when there is none or the read failed (database.resultCode() tells which).
std::optional<StoredRow> readRow(Database& database, const QString& keyExpression, qint64 key);

// The row with the given position (0-based) in the rows of "SELECT * FROM colours" followed by 'condition'
// (empty, or " WHERE …" as the list's queries have it): the list shows that query's rows in that order.
// 'shownText' gets the six texts after the leading column joined by line feeds, read as the list reads them.
std::optional<StoredRow> rowAtPosition(Database& database, const QString& keyExpression, const QString& condition,
                                       qint64 position, QString& shownText);

// How many rows of "SELECT * FROM colours" come before the row with this key: its place in the full list.
qint64 positionOfKey(Database& database, const QString& keyExpression, qint64 key);

enum class RowChange {
    Done,
    ChangedMeanwhile, // the row is not what the caller expects: another program (or window) changed it
    Failed,           // SQLite refused; database.resultCode() says why
};

// Makes the row with the key 'wanted' (nothing: no such row), but only while it is still 'expected' (nothing:
// no row has this key), all in one transaction. A row put back gets its key and every value it had.
RowChange replaceRow(Database& database, const QString& keyExpression, qint64 key,
                     const std::optional<StoredRow>& expected, const std::optional<StoredRow>& wanted);

} // namespace core
