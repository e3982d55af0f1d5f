/*
 * Finds the SQL that addresses one row of colours, then reads, locates and rewrites single rows
 * through it. findRowKey comes first: every other function splices its expression into the
 * statements it builds, and insertRow compares it with quoted column names. Rows are read as key
 * plus SELECT *, so a StoredRow can be written back unchanged. replaceRow wraps the check and the
 * write in one immediate transaction.
 */
#include "core/keyed_rows.h"

#include "core/entry.h"
#include "core/statements.h"

#include <QStringList>
#include <array>

namespace core {
namespace {

// Reads the current row of a "SELECT <key>, * …" statement.
StoredRow rowOf(const Statement& statement) {
    StoredRow row;
    // Column 0 is the key and the table's columns start at 1, so a key that is an INTEGER PRIMARY
    // KEY appears both as key and under its own column name.
    row.key = statement.int64(0);
    for (int column = 1; column < statement.columnCount(); ++column) {
        row.columns.push_back(statement.columnName(column));
        row.values.push_back(statement.value(column));
    }
    return row;
}

// The first row the statement gives, or none, or the statement's failure.
FoundRow firstRow(Statement& statement) {
    FoundRow found;
    // Getting no row counts as a miss only when the statement finished cleanly; any other stop
    // sets readFailed with the statement's result code.
    if (statement.isValid() && statement.step())
        found.row = rowOf(statement);
    else if (!statement.finished())
        found = {std::nullopt, true, statement.resultCode()};
    return found;
}

bool runBound(Database& database, const QString& sql, const std::vector<StoredValue>& values) {
    Statement statement = database.prepare(sql);
    if (!statement.isValid())
        return false;
    for (std::size_t i = 0; i < values.size(); ++i)
        statement.bindValue(int(i) + 1, values[i]);
    statement.step();
    // Success is judged by finished(), not by step(), since a completed write yields no row.
    return statement.finished();
}

bool insertRow(Database& database, const QString& keyExpression, const StoredRow& row) {
    QStringList names;
    std::vector<StoredValue> values;
    // A rowid that is no column of its own is given explicitly, so the row comes back under its old key.
    bool keyIsColumn = false;
    for (const QString& column : row.columns)
        keyIsColumn = keyIsColumn || quotedName(column) == keyExpression;
    // Example: with the INTEGER PRIMARY KEY id the key is that quoted name, which matches column
    // id, so nothing is added; the key rowid matches no column and leads with row.key.
    if (!keyIsColumn) {
        names << keyExpression;
        values.push_back({StoredValue::Type::Integer, row.key, 0, {}});
    }
    for (std::size_t i = 0; i < row.columns.size(); ++i) {
        names << quotedName(row.columns[i]);
        values.push_back(row.values[i]);
    }
    return runBound(database, insertRowStatement(names), values);
}

bool updateRow(Database& database, const QString& keyExpression, const StoredRow& row) {
    QStringList columns;
    for (const QString& column : row.columns)
        columns << quotedName(column);
    std::vector<StoredValue> values = row.values;
    // The key is bound last, to the ?n+1 that updateRowStatement puts after n assignments, and it
    // is wanted's own key.
    values.push_back({StoredValue::Type::Integer, row.key, 0, {}});
    return runBound(database, updateRowStatement(columns, keyExpression), values);
}

bool deleteRow(Database& database, const QString& keyExpression, qint64 key) {
    return runBound(database, deleteRowStatement(keyExpression), {{StoredValue::Type::Integer, key, 0, {}}});
}

} // namespace

RowKey findRowKey(Database& database) {
    const auto failed = [](int resultCode) {
        return RowKey{RowKey::Found::ReadFailed, QString(), resultCode};
    };
    Statement info = database.prepare(tableInfoQuery());
    if (!info.isValid())
        return failed(database.resultCode());
    QStringList columns;
    QString integerKey;
    int keyColumns = 0;
    // table_info gives, for each column, its name in column 1, its declared type in 2, and in 5
    // its place in the primary key, 0 when outside it.
    while (info.step()) {
        columns << info.text(1);
        if (info.int64(5) > 0) {
            ++keyColumns;
            // In SQLite only a declared type spelled INTEGER makes a primary key column an alias
            // of the rowid.
            if (info.text(2).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                integerKey = info.text(1);
        }
    }
    if (!info.finished())
        return failed(info.resultCode());
    if (columns.isEmpty())
        return {}; // no table colours at all
    for (const QString& name : {QStringLiteral("rowid"), QStringLiteral("_rowid_"), QStringLiteral("oid")}) {
        if (columns.contains(name, Qt::CaseInsensitive))
            continue; // that name means the column, not the row's key
        if (database.prepare(keyProbeQuery(name)).isValid())
            return {RowKey::Found::Yes, name, 0};
        // A table without rowid has no such column (a plain error); a lock or an I/O error is a failed read.
        if (failureOf(database.resultCode()) != Failure::Other)
            return failed(database.resultCode());
    }
    // With a composite key no single column tells rows apart; the name is quoted because it goes
    // into SQL as text.
    if (keyColumns == 1 && !integerKey.isEmpty())
        return {RowKey::Found::Yes, quotedName(integerKey), 0};
    return {};
}

FoundRow readRow(Database& database, const QString& keyExpression, qint64 key) {
    Statement statement = database.prepare(rowByKeyQuery(keyExpression));
    if (statement.isValid())
        statement.bindInt64(1, key);
    return firstRow(statement);
}

FoundRow rowAtPosition(Database& database, const QString& keyExpression, const Sql& condition, qint64 position,
                       QString& shownText) {
    Statement statement = database.prepare(rowAtPositionQuery(keyExpression, condition));
    if (statement.isValid())
        statement.bindInt64(int(condition.values.size()) + 1, position); // the one "?" after the condition's
    FoundRow found = firstRow(statement);
    if (!found.row)
        return found;
    // Result columns: the key, the leading column, then the six texts.
    shownText.clear();
    // With six texts this reads columns 2 to 7; on a miss or failure shownText keeps its old
    // content.
    for (int column = 2; column < 2 + int(kEntryTextCount); ++column) {
        if (column > 2)
            shownText += u'\n';
        statement.appendText(column, shownText);
    }
    return found;
}

qint64 positionOfKey(Database& database, const QString& keyExpression, qint64 key) {
    Statement count = database.prepare(rowsBeforeKeyQuery(keyExpression));
    // A failed prepare or step gives 0, the same as a key with no smaller key before it.
    if (!count.isValid())
        return 0;
    count.bindInt64(1, key);
    return count.step() ? count.int64(0) : 0;
}

RowChange replaceRow(Database& database, const QString& keyExpression, qint64 key,
                     const std::optional<StoredRow>& expected, const std::optional<StoredRow>& wanted) {
    // The write lock first: between the check and the change no other program can step in.
    if (!database.beginImmediate())
        return RowChange::Failed;
    const FoundRow current = readRow(database, keyExpression, key);
    if (current.readFailed) {
        database.rollback();
        return RowChange::Failed;
    }
    // The defaulted == compares key, column names and every value; two empty optionals are equal.
    if (current.row != expected) {
        database.rollback();
        return RowChange::ChangedMeanwhile;
    }
    // When neither expected nor wanted is set there is nothing to write, and the empty transaction
    // is still committed.
    bool done = true;
    if (!wanted && expected)
        done = deleteRow(database, keyExpression, key);
    else if (wanted && !expected)
        done = insertRow(database, keyExpression, *wanted);
    else if (wanted)
        done = updateRow(database, keyExpression, *wanted);
    // Every path after beginImmediate that does not commit calls rollback.
    if (!done || !database.commit()) {
        database.rollback();
        return RowChange::Failed;
    }
    return RowChange::Done;
}

} // namespace core
