#pragma once

#include "core/database.h"

#include <QString>
#include <optional>
#include <vector>

// Rows of the table colours addressed by their key, copied whole and put back exactly: what editing one entry
// among twins, and taking a change back, need. Texts that two rows share never decide which row is meant.
namespace core {

// The SQL that names a row's key in this collection: SQLite's rowid under whichever of its names (rowid, _rowid_,
// oid) no column of the table shadows, else the table's single INTEGER PRIMARY KEY column. A table without such a
// key (a table without rowid keyed by something else, or every rowid name taken by a column) has no row that can be
// told apart from its twins, and nothing may be changed one row at a time. A table whose description could not be
// read (another program holds the lock, an I/O error) is neither: the caller says so and changes nothing.
struct RowKey {
    enum class Found { Yes, NoKey, ReadFailed };
    Found found = Found::NoKey;
    QString expression; // set when found
    int resultCode = 0; // SQLite's result code when the read failed
};
RowKey findRowKey(Database& database);

// One stored row: every column's name and value exactly as stored, as SELECT * gives them (the leading column
// first, then the six texts), and the key it is found by.
struct StoredRow {
    qint64 key = 0;
    std::vector<QString> columns;
    std::vector<StoredValue> values;

    bool operator==(const StoredRow& other) const = default;
};

// A row looked up: the row, or none; when the read itself failed (a lock, an I/O error) the row is none and
// readFailed tells it apart from a row that is not there, with SQLite's result code.
struct FoundRow {
    std::optional<StoredRow> row;
    bool readFailed = false;
    int resultCode = 0;
};

// The row with this key.
FoundRow readRow(Database& database, const QString& keyExpression, qint64 key);

// The row with the given position (0-based) in the rows of the list's query with 'condition' (core::listQuery):
// the list shows that query's rows in that order.
// 'shownText' gets the six texts after the leading column joined by line feeds, read as the list reads them.
FoundRow rowAtPosition(Database& database, const QString& keyExpression, const Sql& condition, qint64 position,
                       QString& shownText);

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
