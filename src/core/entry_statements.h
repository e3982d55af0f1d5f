#pragma once

#include "core/database.h"
#include "core/entry.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

// The statements on entries that import, export and check run, in both programs; their texts are in
// core/statements.h.
namespace core {

// Rows of readEntries(): the rowid first, then the six texts in the order of kEntryColumns.
constexpr int kRowIdColumn = 0;
constexpr int kFirstTextColumn = 1;

// Every entry the condition (core::entryCondition) picks, all for an empty one, as rows laid out as above. An
// invalid statement when it does not compile; the database's resultCode() then says why.
Statement readEntries(Database& database, const Sql& condition = {});

// The six texts of readEntries()' current row into 'entry', reusing its buffers; a column stored as anything
// but a clean text also gives its exact value (Entry::exact).
void readEntry(const Statement& row, Entry& entry);

// How many entries the condition picks; 0 when the count fails, which the read that follows then reports.
qint64 countEntries(Database& database, const Sql& condition);

// The palette every entry the condition picks has, when they all have the same one (a NULL reads as the empty
// text); nothing when they have different ones, when none is picked, or when the read fails.
std::optional<QString> sharedPalette(Database& database, const Sql& condition);

// The names of the table colours' columns, in order; empty when there is no such table, no value when the read
// failed.
std::optional<std::vector<QString>> tableColumnNames(Database& database);

// SQLite's own check of the whole file: one row per finding, the single row "ok" when it is sound.
Statement integrityCheck(Database& database);

// The insert of one entry and the look-up of a stored row, prepared once and run as often as needed.
class EntryInserter {
public:
    using Utf8Texts = std::array<QByteArrayView, kEntryTextCount>;

    explicit EntryInserter(Database& database);

    bool isValid() const { return insert_.isValid() && lookUp_.isValid() && textOf_.isValid(); }

    // Stores the six texts as a new row, the columns in 'exact' as those values; the bytes are bound without a
    // copy. False when SQLite refused the row; resultCode() says why, and the database's lastInsertRowId() names
    // the new row after success.
    bool insert(const Utf8Texts& texts, const std::vector<ExactValue>& exact = {});
    int resultCode() const { return resultCode_; }

    // True when the row with this rowid holds exactly these texts, compared as SQLite's UTF-8 of each column.
    // 'exact' is given for an entry from a file that says exactly what each column holds (the tool's CSV and
    // JSON), with its columns that are no clean text: then NULL matches only NULL, and a blob only a blob. A
    // number still counts as its text, since a column's affinity may store a number as text, or a text as one.
    bool storedRowEquals(qint64 rowId, const Utf8Texts& texts, const std::vector<ExactValue>* exact = nullptr);

    // SQLite's UTF-8 text of a value, as reading a column that stores it as text gives it (a number as SQLite
    // writes it, NULL as nothing).
    QByteArray textOf(const StoredValue& value);

private:
    Statement insert_;
    Statement lookUp_;
    Statement textOf_;
    int resultCode_ = 0;
};

} // namespace core
