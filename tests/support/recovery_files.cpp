#include "support/recovery_files.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace testing_support {
namespace {

// An open connection that fails the test on every error and closes on every path.
class Connection {
public:
    explicit Connection(const QString& path) {
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db_), SQLITE_OK) << path.toStdString();
    }
    ~Connection() { sqlite3_close(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void execute(const QString& sql) {
        const QByteArray utf8 = sql.toUtf8();
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, utf8.constData(), nullptr, nullptr, &error), SQLITE_OK)
            << utf8.constData() << ": " << (error ? error : "");
        sqlite3_free(error);
    }
    sqlite3* handle() { return db_; }

private:
    sqlite3* db_ = nullptr;
};

} // namespace

// Rows 'from' to 'to' of table t, numbered or as random blobs of 1000 bytes.
QString insertRows(int from, int to, const char* value) {
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                          "INSERT INTO t SELECT %3 FROM n")
        .arg(from)
        .arg(to)
        .arg(QLatin1String(value));
}

void makeDatabaseWithRowsInWal(const QString& path, int rows) {
    Connection db(path);
    db.execute(QStringLiteral("PRAGMA journal_mode = WAL"));
    db.execute(QStringLiteral("CREATE TABLE t (x INTEGER)"));
    db.execute(insertRows(1, 1, "i"));
    db.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    db.execute(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
    db.execute(insertRows(2, rows, "i"));
    // The last connection's close would otherwise copy the rows into the database file and delete the -wal.
    EXPECT_EQ(sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr), SQLITE_OK);
}

void makeDatabaseWithHotJournal(const QString& path) {
    // The transaction runs on a database of its own; its files are copied while it is open, as a crash would leave
    // them. The copies have no lock, so the next connection to open them rolls the transaction back.
    const QString running = path + QStringLiteral(".laufend");
    Connection db(running);
    db.execute(QStringLiteral("CREATE TABLE t (x BLOB)"));
    db.execute(insertRows(1, kRowsBeforeCrash, "randomblob(1000)"));
    // A page cache this small spills the changed pages into the database file long before the transaction's end.
    db.execute(QStringLiteral("PRAGMA cache_size = 2"));
    db.execute(QStringLiteral("BEGIN"));
    db.execute(QStringLiteral("DELETE FROM t WHERE rowid > 1"));
    EXPECT_TRUE(QFile::copy(running, path));
    EXPECT_TRUE(QFile::copy(running + QStringLiteral("-journal"), path + QStringLiteral("-journal")));
    db.execute(QStringLiteral("ROLLBACK"));
}

int rowsInTable(const QString& path) {
    sqlite3* db = nullptr;
    int rows = -1;
    sqlite3_stmt* count = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT count(*) FROM t", -1, &count, nullptr) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW)
        rows = sqlite3_column_int(count, 0);
    sqlite3_finalize(count);
    sqlite3_close(db);
    return rows;
}

} // namespace testing_support
