#include "core/colour_db.h"

#include "core/database.h"

#include <sqlite3.h>

namespace core {
namespace {

// The one connection (id 0) and its current query.
Database connection;
Statement query;
bool cacheSized = false;
void (*lockWaitHook)() = nullptr;
void (*progressHook)() = nullptr;
QString lastError;
int resultCode = SQLITE_OK;

// SQLite's default page cache is allocated page by page on every connection and given back when the action
// closes it: with 100,000 entries that fresh memory took a third of a category-list query's 24 ms. The size is
// set after the first prepare because it needs the schema: set before, it would be what reads the file, and with
// the file locked it would wait out the busy timeout besides the statement.
void keepPageCacheSmall() {
    if (cacheSized)
        return;
    connection.setPageCachePages(kSmallPageCachePages);
    cacheSized = true;
}

} // namespace

void setLockWaitHook(void (*whileWaiting)()) {
    lockWaitHook = whileWaiting;
}

void setProgressHook(void (*whileRunning)()) {
    progressHook = whileRunning;
}

bool openDatabase() {
    closeDatabase();
    connection = Database(QString::fromUtf8(kDatabaseFile), Database::OpenMode::ReadWrite);
    resultCode = connection.resultCode();
    lastError = connection.errorMessage();
    if (connection.isOpen() && lockWaitHook)
        connection.setBusyWait(Database::kBusyTimeoutMs, lockWaitHook);
    if (connection.isOpen() && progressHook)
        connection.setProgressHook(progressHook);
    return connection.isOpen();
}

bool runQuery(const QString& statement) {
    query = Statement();
    if (!connection.isOpen())
        return false;
    query = connection.prepare(statement);
    resultCode = connection.resultCode();
    if (!query.isValid())
        lastError = connection.errorMessage();
    if (!query.isValid())
        return false;
    keepPageCacheSmall();
    return true;
}

bool nextRow() {
    if (!query.isValid())
        return false;
    const bool hasRow = query.step();
    resultCode = query.resultCode();
    if (!hasRow && !query.finished())
        lastError = connection.errorMessage();
    return hasRow;
}

QString columnText(int column) {
    return query.text(column);
}

void appendColumnText(int column, QString& target) {
    query.appendText(column, target);
}

void columnBytes(int first, std::span<QByteArrayView> cells) {
    int column = first;
    for (QByteArrayView& cell : cells)
        cell = query.utf8(column++);
}

bool runChange(const QString& statement) {
    query = Statement();
    if (!connection.isOpen())
        return false;
    const bool done = connection.execute(statement);
    resultCode = connection.resultCode();
    return done;
}

void closeDatabase() {
    query = Statement();
    connection.close();
    cacheSized = false;
}

qint64 lastInsertedRowId() {
    return connection.lastInsertRowId();
}

bool isDatabaseOpen() {
    return connection.isOpen();
}

QString lastErrorMessage() {
    return lastError;
}

int lastResultCode() {
    return resultCode;
}

} // namespace core
