#pragma once

#include "core/clean_colour_bytes.h"
#include "core/stored_value.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <memory>
#include <optional>
#include <span>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

// A small owner of SQLite handles: a Database closes its connection and a Statement finalises itself on every
// path out, so an action that fails half-way leaks nothing. Both keep the last result code SQLite gave them,
// which is how callers tell "no more rows" from "the read failed". Nothing here shows anything.
namespace core {

// What a result code means to a caller that words its own message. The low byte of the code decides, so an
// extended code (an I/O error while writing …) counts as its primary kind.
enum class Failure {
    None, // SQLITE_OK, SQLITE_ROW, SQLITE_DONE
    Busy,
    Locked,
    ReadOnly,
    CantOpen,
    NotADatabase,
    Corrupt,
    Full,
    IoError,
    Other,
};

Failure failureOf(int resultCode);

// A statement's text with one "?" for each value, and the values in that order. A value is always bound, never
// written into the text, so no value can end a literal early or change what the statement does.
struct Sql {
    QString text;
    QStringList values;
};

class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    ~Statement();

    bool isValid() const { return handle_ != nullptr; }

    // The next row: true while there is one. False once the query is done (result SQLITE_DONE) or failed.
    bool step();
    // True once the statement ran to its end (SQLITE_DONE): every row was read, nothing failed half-way.
    bool finished() const;
    // Back to before the first row with the bindings cleared, for running the statement again.
    void reset();
    int resultCode() const { return resultCode_; }

    // Parameters count from 1, as in the SQL text (?1, ?2 …).
    void bindText(int parameter, QStringView text);
    // UTF-8 bytes bound without a copy: they must stay where they are until the next step() or reset().
    void bindUtf8InPlace(int parameter, QByteArrayView utf8);
    void bindInt64(int parameter, qint64 value);

    int columnCount() const;
    bool isNull(int column) const;
    // The column's text as SQLite's UTF-16 reading gives it; NULL, a missing column or no row give "".
    QString text(int column) const;
    // The same text appended to 'target', converted from SQLite's reused UTF-8 buffer where that gives the
    // same characters.
    void appendText(int column, QString& target) const;
    // The same only when the column is stored as a clean text (core::isCleanText), asked before any other read of
    // it; false, with 'target' as it was, for anything else.
    bool appendCleanText(int column, QString& target) const;
    // SQLite's UTF-8 bytes of the column, valid until the next step; empty for NULL.
    QByteArrayView utf8(int column) const;
    // The same bytes only when the value is stored as text, from one look at the value; nothing for NULL, numbers,
    // blobs, or no such row or column. Asked before any other read of the column, like isText().
    std::optional<QByteArrayView> storedText(int column) const;

    // Steps through the next rows of a query whose column 0 is an integer key and whose columns 1 to 3 are colour
    // texts, filling 'rows' with each row's key and the bytes of its colour texts (read as storedText() reads them;
    // anything not stored as text reads as no text). For scans over millions of rows: SQLite is stepped and read
    // in one loop, with no checks between the rows. Returns how many rows were filled: fewer than rows.size()
    // after the last row (finished()) or a failed step (resultCode() says why).
    std::size_t readColourRows(std::span<ColourRow> rows);
    // Whether the column's value is stored as text. Asked before any other read of the same column: reading a value
    // as text may convert it, after which SQLite no longer tells its stored type.
    bool isText(int column) const;
    // The type the column's value is stored as, asked before any other read of it (NULL for no row or column).
    StoredValue::Type storedType(int column) const;
    qint64 int64(int column) const;

    // A column's value exactly as stored (its type and bytes), and its name in the result, for copying a
    // whole row and putting it back unchanged.
    StoredValue value(int column) const;
    QString columnName(int column) const;
    void bindValue(int parameter, const StoredValue& value);

private:
    friend class Database;
    Statement(sqlite3_stmt* handle, int resultCode) : handle_(handle), resultCode_(resultCode) {}
    // The current row's value in 'column'; null when there is no row or no such column.
    sqlite3_value* columnValue(int column) const;

    sqlite3_stmt* handle_ = nullptr;
    int resultCode_ = 0;
    bool hasRow_ = false;
};

class Database {
public:
    enum class OpenMode {
        ReadWrite,       // the file must exist; it is never created
        ReadOnly,        // the file must exist
        CreateReadWrite, // made when missing
    };

    // How long every connection of both programs waits for another program's lock before its statement fails
    // with SQLITE_BUSY: 20 s covers any write another program makes to a collection of this size, and a lock held
    // longer is a program that forgot it, which the user is then told of. One figure for both programs, so a lock
    // means the same wherever it is met.
    static constexpr int kBusyTimeoutMs = 20000;

    Database() = default;
    Database(const QString& path, OpenMode mode);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    ~Database();

    bool isOpen() const { return handle_ != nullptr; }
    void close();
    // The busy timeout's wait for a lock, with 'whileWaiting' called before each pause: the window program shows
    // its busy cursor at once and keeps its window painted while another program holds the collection.
    void setBusyWait(void (*whileWaiting)());
    // Called every few thousand steps of SQLite's machine while a statement runs, so a window stays painted during
    // one long step (a SELECT DISTINCT over a million rows reads on long after its last new row; a sort returns
    // its first row only at the end).
    void setProgressHook(void (*whileRunning)());
    // At most this many pages of the file kept in memory (PRAGMA cache_size), set right after the next
    // statement compiles: the pragma needs the schema, so run before it would be what reads the file, and wait
    // out a lock besides.
    void setPageCachePages(int pages) { pendingCachePages_ = pages; }

    // An invalid statement when the text does not compile (or no connection is open); resultCode() says why.
    Statement prepare(QStringView sql);
    // The same with the values bound to the text's "?" in order.
    Statement prepare(const Sql& sql);
    // Runs one or more statements that return no rows; true only for SQLITE_OK.
    bool execute(QStringView sql);

    // Transactions. begin() takes its locks with the first statement; beginImmediate() takes the write lock at
    // once, so a second writer is noticed before any work is done.
    bool begin() { return execute(u"BEGIN"); }
    bool beginImmediate() { return execute(u"BEGIN IMMEDIATE"); }
    bool commit() { return execute(u"COMMIT"); }
    // The same commit run on a thread of its own, while 'meanwhile' is called on this one every 'intervalMs' until
    // it is done: the commit of a big transaction is one long step (its writes and syncs) that reports no
    // progress, and the window program paints meanwhile. 'meanwhile' must not use this connection.
    bool commitWhile(const std::function<void()>& meanwhile, int intervalMs);
    bool rollback() { return execute(u"ROLLBACK"); }

    int resultCode() const { return resultCode_; }
    // SQLite's own (English) words for the last failure, for a tool's error message.
    QString errorMessage() const;
    // The system's errno behind the last failure to open, read or write the file, 0 when there was none.
    int systemErrorNumber() const;
    // The rowid the last successful INSERT on this connection gave its row.
    qint64 lastInsertRowId() const;
    // The collation sequence a column of a table of the main database was declared with ("BINARY" when none);
    // empty when there is no such column or SQLite cannot tell.
    QString declaredCollation(const char* table, const char* column) const;

private:
    struct BusyWait {
        int milliseconds;
        void (*whileWaiting)();
    };
    static int waitForLock(void* wait, int attempts);
    // Back to the connection's own wait after the backup bounded it.
    void restoreBusyWait();
    struct ProgressHook {
        void (*whileRunning)();
    };
    static int reportProgress(void* hook);

    sqlite3* handle_ = nullptr;
    int resultCode_ = 0;
    QString openFailure_;
    int pendingCachePages_ = 0;                  // set with the next prepare; 0 when none is to be set
    std::unique_ptr<BusyWait> busyWait_;         // SQLite holds its address while the handler is installed
    std::unique_ptr<ProgressHook> progressHook_; // the same

    friend bool backupDatabase(Database& source, Database& target, int maxWaitMs);
};

// Copies every page of 'source' into 'target' in one step under one read lock (SQLite's online backup), so the
// copy is one consistent state even while another connection writes. A busy or locked source is waited for, at
// most maxWaitMs (the caller's busy timeout): a lock another program forgets to release must not hold the copy
// forever. After a failure, target.resultCode() and target.errorMessage() say why; a source still locked when the
// wait ran out leaves SQLITE_BUSY (Failure::Busy).
bool backupDatabase(Database& source, Database& target, int maxWaitMs = Database::kBusyTimeoutMs);

} // namespace core
