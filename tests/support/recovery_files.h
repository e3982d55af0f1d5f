#pragma once

#include <QString>

// SQLite databases whose latest state lives outside the database file, made through connections of the test's
// own: what is lost or made permanent when a program writes over the file beside the database.
namespace testing_support {

// A database in WAL mode holding 'rows' rows in a table t, of which only the first is in the database file; the
// others live in its -wal file alone (no checkpoint ran, not even on close).
void makeDatabaseWithRowsInWal(const QString& path, int rows);

// A database as a crash in the middle of a transaction leaves it: its file holds pages the transaction had
// already written, and its hot -journal the old pages that take them back on the next open. Committed, it holds
// kRowsBeforeCrash rows in a table t; the interrupted transaction was deleting all but one, and without its journal
// the database is damaged.
constexpr int kRowsBeforeCrash = 100;
void makeDatabaseWithHotJournal(const QString& path);

// The rows of table t as the next connection sees them, after any recovery; -1 when it cannot be read.
int rowsInTable(const QString& path);

} // namespace testing_support
