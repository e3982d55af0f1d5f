#include "core/entry_statements.h"

#include "core/statements.h"

#include <algorithm>

namespace core {

Statement readEntries(Database& database, const Sql& condition) {
    return database.prepare(readEntriesQuery(condition));
}

void readEntry(const Statement& row, Entry& entry) {
    entry.exact.clear();
    for (std::size_t i = 0; i < kEntryTextCount; ++i) {
        QString& text = entryText(entry, i);
        text.resize(0);
        const int column = kFirstTextColumn + int(i);
        if (row.appendCleanText(column, text))
            continue;
        entry.exact.push_back({i, row.value(column)}); // read before the text, which may convert a number
        row.appendText(column, text);
    }
}

qint64 countEntries(Database& database, const Sql& condition) {
    Statement count = database.prepare(countEntriesQuery(condition));
    count.step();
    return count.int64(0);
}

std::optional<QString> sharedPalette(Database& database, const Sql& condition) {
    // Two distinct values are enough to know there is no single one; the scan stops at the second.
    Statement palettes = database.prepare(twoPalettesQuery(condition));
    if (!palettes.step())
        return std::nullopt;
    QString palette;
    palettes.appendText(0, palette);
    if (palettes.step() || !palettes.finished())
        return std::nullopt;
    return palette;
}

std::optional<std::vector<QString>> tableColumnNames(Database& database) {
    Statement columns = database.prepare(tableInfoQuery());
    std::vector<QString> names;
    while (columns.step())
        names.push_back(columns.text(1)); // table_info's rows: cid, name, type, …
    if (!columns.finished())
        return std::nullopt;
    return names;
}

Statement integrityCheck(Database& database) {
    return database.prepare(integrityCheckStatement());
}

EntryInserter::EntryInserter(Database& database)
    : insert_(database.prepare(insertEntryStatement())), lookUp_(database.prepare(storedTextsQuery())),
      textOf_(database.prepare(valueAsTextQuery())) {}

bool EntryInserter::insert(const Utf8Texts& texts, const std::vector<ExactValue>& exact) {
    for (std::size_t i = 0; i < texts.size(); ++i)
        insert_.bindUtf8InPlace(int(i) + 1, texts[i]); // the bytes stay where they are until the reset
    for (const ExactValue& value : exact)
        insert_.bindValue(int(value.column) + 1, value.value);
    insert_.step();
    resultCode_ = insert_.resultCode();
    const bool stored = insert_.finished();
    insert_.reset();
    return stored;
}

namespace {

// The kinds no column affinity converts: NULL and blob stay what they are, a number or a text may become the other.
enum class Kind { Null, Blob, Other };

Kind kindOf(StoredValue::Type type) {
    return type == StoredValue::Type::Null ? Kind::Null : type == StoredValue::Type::Blob ? Kind::Blob : Kind::Other;
}

} // namespace

bool EntryInserter::storedRowEquals(qint64 rowId, const Utf8Texts& texts, const std::vector<ExactValue>* exact) {
    lookUp_.bindInt64(1, rowId);
    bool same = lookUp_.step();
    // The kinds first: reading a column as text may convert its value.
    for (std::size_t i = 0; exact && same && i < texts.size(); ++i) {
        const auto value =
            std::find_if(exact->begin(), exact->end(), [i](const ExactValue& e) { return e.column == i; });
        const StoredValue::Type type = value == exact->end() ? StoredValue::Type::Text : value->value.type;
        same = kindOf(lookUp_.storedType(int(i))) == kindOf(type);
    }
    for (std::size_t i = 0; same && i < texts.size(); ++i)
        same = lookUp_.utf8(int(i)) == texts[i];
    lookUp_.reset();
    return same;
}

QByteArray EntryInserter::textOf(const StoredValue& value) {
    textOf_.bindValue(1, value);
    textOf_.step();
    QByteArray text = textOf_.utf8(0).toByteArray();
    textOf_.reset();
    return text;
}

} // namespace core
