#include "baseline_scan.h"

#include "core/colour_db.h"
#include "core/statements.h"
#include "harness.h"

#include <sqlite3.h>
#include <thread>
#include <vector>

namespace bench {
namespace {

// Set for a run of tessora_bench --old-floor, and so for the runs it starts of itself.
bool oldFloor = qEnvironmentVariableIsSet(kOldFloorVariable);

// A fresh connection with 'sql' prepared, opened as the window program opens its collection (read-write, no
// mutex, its small page cache set once the statement compiled, see core::openColourDb), or as the tool opens
// one to read; the statement is finalised and the connection closed on destruction.
class BareQuery {
public:
    enum class Opening { AsTheWindow, AsTheToolReads };

    BareQuery(const QString& file, const core::Sql& sql, Opening opening = Opening::AsTheWindow) {
        const QByteArray path = file.toUtf8();
        int flags = opening == Opening::AsTheWindow ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX
                                                    : SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
        if (oldFloor)
            flags = SQLITE_OPEN_READWRITE;
        if (sqlite3_open_v2(path.constData(), &db_, flags, nullptr) != SQLITE_OK) {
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
        if (!oldFloor) {
            const QByteArray pragma = core::pageCacheStatement(core::kSmallPageCachePages).toUtf8();
            if (sqlite3_exec(db_, pragma.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
                fail(QStringLiteral("baseline cannot set its page cache"));
        }
    }
    ~BareQuery() {
        sqlite3_finalize(statement_);
        sqlite3_close(db_);
    }
    BareQuery(const BareQuery&) = delete;
    BareQuery& operator=(const BareQuery&) = delete;

    sqlite3_stmt* statement() const { return statement_; }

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
            if (oldFloor) {
                const unsigned char* text = sqlite3_column_text(query.statement(), column);
                bytes += sqlite3_column_bytes(query.statement(), column);
                checksum += text ? *text : 0;
                continue;
            }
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
    return rawColumns(BareQuery(file, {core::colourColumnsQuery(), {}}, BareQuery::Opening::AsTheToolReads), 1, 3);
}

StartupScans startupScans(const QString& file, ScanResult (*readList)(const QString&, const core::Sql&)) {
    StartupScans scans;
    const auto readFilterLists = [&scans, &file] {
        scans.categories = rawColumnScan(file, {core::categoryListQuery(), {}});
        scans.palettes = rawColumnScan(file, {core::paletteListQuery(), {}});
    };
    if (oldFloor) {
        readFilterLists();
        scans.entries = readList(file, core::listQuery());
        return scans;
    }
    // The program reads the filter lists on a thread of their own beside the list's fill.
    std::thread filterLists(readFilterLists);
    scans.entries = readList(file, core::listQuery());
    filterLists.join();
    return scans;
}

void useOldFloor() {
    qputenv(kOldFloorVariable, "1");
    oldFloor = true;
}

} // namespace bench
