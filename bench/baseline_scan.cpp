#include "baseline_scan.h"

#include "core/colour_db.h"
#include "core/statements.h"
#include "harness.h"

#include <sqlite3.h>
#include <vector>

namespace bench {
namespace {

// A fresh connection with 'sql' prepared; the statement is finalised and the connection closed on destruction.
class BareQuery {
public:
    BareQuery(const QString& file, const core::Sql& sql, int openFlags = SQLITE_OPEN_READWRITE) {
        const QByteArray path = file.toUtf8();
        if (sqlite3_open_v2(path.constData(), &db_, openFlags, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            fail(QStringLiteral("baseline cannot open %1").arg(file));
        }
        const QByteArray query = sql.text.toUtf8();
        if (sqlite3_prepare_v2(db_, query.constData(), int(query.size()), &statement_, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            fail(QStringLiteral("baseline cannot prepare %1").arg(sql.text));
        }
        for (int i = 0; i < sql.values.size(); ++i) {
            const QByteArray value = sql.values[i].toUtf8();
            sqlite3_bind_text(statement_, i + 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        }
    }
    ~BareQuery() {
        sqlite3_finalize(statement_);
        sqlite3_close(db_);
    }
    BareQuery(const BareQuery&) = delete;
    BareQuery& operator=(const BareQuery&) = delete;

    sqlite3_stmt* statement() const { return statement_; }
    // As the program sets its page cache: on the prepared statement's connection, before the first step.
    void setPageCachePages(int pages) const {
        const QByteArray pragma = core::pageCacheStatement(pages).toUtf8();
        if (sqlite3_exec(db_, pragma.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(QStringLiteral("baseline cannot set its page cache"));
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

// Each text is read through sqlite3_column_value, the cheapest way SQLite offers to a reader of a row: the
// sqlite3_column_* readers check the statement and enter its mutex on every call.
ScanResult rawColumns(const BareQuery& query, int first, int last) {
    ScanResult result;
    // The bytes are summed over a pointer's first byte and each length, so neither call can be dropped by the
    // optimiser, yet nothing is converted or copied.
    long long bytes = 0;
    unsigned checksum = 0;
    while (sqlite3_step(query.statement()) == SQLITE_ROW) {
        for (int column = first; column <= last; ++column) {
            sqlite3_value* value = sqlite3_column_value(query.statement(), column);
            const unsigned char* text = sqlite3_value_text(value);
            bytes += sqlite3_value_bytes(value);
            checksum += text ? *text : 0;
        }
        ++result.rows;
    }
    volatile unsigned sink = checksum;
    (void)sink;
    result.characters = bytes;
    return result;
}

} // namespace

ScanResult bareScan(const QString& file, const core::Sql& sql) {
    const BareQuery query(file, sql);
    ScanResult result;
    // The texts live until the next row, as they would in any reader that keeps them, so the conversion
    // cannot be dropped by the optimiser.
    std::vector<QString> texts;
    texts.reserve(6);
    volatile long long characters = 0;
    while (sqlite3_step(query.statement()) == SQLITE_ROW) {
        texts.clear();
        for (int column = 1; column <= 6; ++column) {
            const void* text = sqlite3_column_text16(query.statement(), column);
            const int bytes = sqlite3_column_bytes16(query.statement(), column);
            texts.emplace_back(static_cast<const QChar*>(text), bytes / 2);
            characters = characters + texts.back().size();
        }
        ++result.rows;
    }
    result.characters = characters;
    return result;
}

ScanResult rawScan(const QString& file, const core::Sql& sql) {
    return rawColumns(BareQuery(file, sql), 1, 6);
}

ScanResult rawColumnScan(const QString& file, const core::Sql& sql) {
    return rawColumns(BareQuery(file, sql), 0, 0);
}

ScanResult rawColourScan(const QString& file) {
    const BareQuery query(file, {core::colourColumnsQuery(), {}}, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
    query.setPageCachePages(core::kSmallPageCachePages);
    return rawColumns(query, 1, 3);
}

} // namespace bench
