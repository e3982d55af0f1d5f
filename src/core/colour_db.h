#pragma once

#include <QByteArrayView>
#include <QString>
#include <span>

// The window program's database layer: one connection at a time to "colours.tsdb" in the working directory,
// opened for one action and closed again. It never creates the file and never shows anything; callers decide
// what a failure means.
namespace core {

inline const char* const kDatabaseFile = "colours.tsdb";

// The page cache of the window program's connections: every query reads the table once from start to end, so
// SQLite's default 2000 KiB buys nothing but memory to allocate; 64 pages still hold the tree's inner pages.
constexpr int kSmallPageCachePages = 64;

// Called while a statement waits for another program's lock (before each pause, up to the busy timeout), so the
// window can show that it waits. The window program sets it once at start-up.
void setLockWaitHook(void (*whileWaiting)());
// Called every so often while one statement runs long (Database::setProgressHook), for connections opened after.
void setProgressHook(void (*whileRunning)());

// Closes an open connection first. Fails (and leaves none open) when the file is missing or cannot be
// opened; a file that is no database is only noticed by the first statement, which then fails.
bool openDatabase();

// Prepares a query on the open connection, finalising the previous one.
bool runQuery(const QString& statement);

// Steps the prepared query; false once it is done, failed, or there is none. lastResultCode() tells which.
bool nextRow();

// Text of a column of the current row; NULL, a missing column or no row give the empty text.
QString columnText(int column);

// The same text appended to 'target': a list fill of a million rows then reuses one buffer instead of
// making six strings a row.
void appendColumnText(int column, QString& target);

// The bytes SQLite holds for columns first, first + 1, … of the current row (as many as 'cells' has room for),
// valid until the next step. They read exactly as columnText() when core::isWellFormedUtf8 accepts them; any
// other value SQLite converts in its own way, and the caller reads it through appendColumnText. NULL, a missing
// column or no row give no bytes. A list fill keeps these bytes as they are and converts only the cells it shows.
void columnBytes(int first, std::span<QByteArrayView> cells);

// Executes a statement that changes data; true only for SQLITE_OK.
bool runChange(const QString& statement);

void closeDatabase();
// The rowid of the row the last insert on the open connection made (0 when none).
qint64 lastInsertedRowId();

bool isDatabaseOpen();

// SQLite's result code of the last open, prepare, step or change: SQLITE_DONE after the last row,
// SQLITE_CORRUPT, SQLITE_BUSY … after a failure.
int lastResultCode();
// SQLite's own (English) words for the last failure of the connection, for a message's detail.
QString lastErrorMessage();

// One action's connection: opened when made, closed when it goes out of scope, on every path.
class ScopedConnection {
public:
    ScopedConnection() : open_(openDatabase()) {}
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { closeDatabase(); }

    bool isOpen() const { return open_; }

private:
    bool open_;
};

} // namespace core
