#include "core/keyed_rows.h"

#include "core/entry.h"

#include <QStringList>
#include <array>

namespace core {
namespace {

QString quotedName(QString name) {
    return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Reads the current row of a "SELECT <key>, * …" statement.
StoredRow rowOf(const Statement& statement) {
    StoredRow row;
    row.key = statement.int64(0);
    for (int column = 1; column < statement.columnCount(); ++column) {
        row.columns.push_back(statement.columnName(column));
        row.values.push_back(statement.value(column));
    }
    return row;
}

// The first row the statement gives, or nothing; false when the read itself failed.
bool firstRow(Statement& statement, std::optional<StoredRow>& row) {
    row.reset();
    if (!statement.isValid())
        return false;
    if (statement.step()) {
        row = rowOf(statement);
        return true;
    }
    return statement.finished();
}

bool readRowInto(Database& database, const QString& keyExpression, qint64 key, std::optional<StoredRow>& row) {
    Statement statement =
        database.prepare(QStringLiteral("SELECT %1, * FROM colours WHERE %1 = ?1").arg(keyExpression));
    if (statement.isValid())
        statement.bindInt64(1, key);
    return firstRow(statement, row);
}

bool runBound(Database& database, const QString& sql, const std::vector<StoredValue>& values) {
    Statement statement = database.prepare(sql);
    if (!statement.isValid())
        return false;
    for (std::size_t i = 0; i < values.size(); ++i)
        statement.bindValue(int(i) + 1, values[i]);
    statement.step();
    return statement.finished();
}

bool insertRow(Database& database, const QString& keyExpression, const StoredRow& row) {
    QStringList names;
    std::vector<StoredValue> values;
    // A rowid that is no column of its own is given explicitly, so the row comes back under its old key.
    bool keyIsColumn = false;
    for (const QString& column : row.columns)
        keyIsColumn = keyIsColumn || quotedName(column) == keyExpression;
    if (!keyIsColumn) {
        names << keyExpression;
        values.push_back({StoredValue::Type::Integer, row.key, 0, {}});
    }
    for (std::size_t i = 0; i < row.columns.size(); ++i) {
        names << quotedName(row.columns[i]);
        values.push_back(row.values[i]);
    }
    QStringList parameters;
    for (std::size_t i = 1; i <= values.size(); ++i)
        parameters << QStringLiteral("?%1").arg(i);
    return runBound(database,
                    QStringLiteral("INSERT INTO colours(%1) VALUES(%2)")
                        .arg(names.join(QStringLiteral(", ")), parameters.join(QStringLiteral(", "))),
                    values);
}

bool updateRow(Database& database, const QString& keyExpression, const StoredRow& row) {
    QStringList assignments;
    std::vector<StoredValue> values = row.values;
    for (std::size_t i = 0; i < row.columns.size(); ++i)
        assignments << QStringLiteral("%1 = ?%2").arg(quotedName(row.columns[i])).arg(i + 1);
    values.push_back({StoredValue::Type::Integer, row.key, 0, {}});
    return runBound(database,
                    QStringLiteral("UPDATE colours SET %1 WHERE %2 = ?%3")
                        .arg(assignments.join(QStringLiteral(", ")), keyExpression)
                        .arg(values.size()),
                    values);
}

bool deleteRow(Database& database, const QString& keyExpression, qint64 key) {
    return runBound(database, QStringLiteral("DELETE FROM colours WHERE %1 = ?1").arg(keyExpression),
                    {{StoredValue::Type::Integer, key, 0, {}}});
}

} // namespace

std::optional<QString> rowKeyExpression(Database& database) {
    Statement info = database.prepare(u"PRAGMA table_info(colours)");
    QStringList columns;
    QString integerKey;
    int keyColumns = 0;
    while (info.step()) {
        columns << info.text(1);
        if (info.int64(5) > 0) {
            ++keyColumns;
            if (info.text(2).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                integerKey = info.text(1);
        }
    }
    if (columns.isEmpty())
        return std::nullopt;
    for (const QString& name : {QStringLiteral("rowid"), QStringLiteral("_rowid_"), QStringLiteral("oid")}) {
        if (columns.contains(name, Qt::CaseInsensitive))
            continue; // that name means the column, not the row's key
        if (database.prepare(QStringLiteral("SELECT %1 FROM colours LIMIT 0").arg(name)).isValid())
            return name;
    }
    if (keyColumns == 1 && !integerKey.isEmpty())
        return quotedName(integerKey);
    return std::nullopt;
}

std::optional<StoredRow> readRow(Database& database, const QString& keyExpression, qint64 key) {
    std::optional<StoredRow> row;
    readRowInto(database, keyExpression, key, row);
    return row;
}

std::optional<StoredRow> rowAtPosition(Database& database, const QString& keyExpression, const QString& condition,
                                       qint64 position, QString& shownText) {
    Statement statement =
        database.prepare(QStringLiteral("SELECT %1, * FROM colours%2 LIMIT 1 OFFSET ?1").arg(keyExpression, condition));
    if (statement.isValid())
        statement.bindInt64(1, position);
    std::optional<StoredRow> row;
    if (!firstRow(statement, row) || !row)
        return row;
    // Result columns: the key, the leading column, then the six texts.
    shownText.clear();
    for (int column = 2; column < 2 + int(kEntryTextCount); ++column) {
        if (column > 2)
            shownText += u'\n';
        statement.appendText(column, shownText);
    }
    return row;
}

qint64 positionOfKey(Database& database, const QString& keyExpression, qint64 key) {
    Statement count = database.prepare(QStringLiteral("SELECT count(*) FROM colours WHERE %1 < ?1").arg(keyExpression));
    if (!count.isValid())
        return 0;
    count.bindInt64(1, key);
    return count.step() ? count.int64(0) : 0;
}

RowChange replaceRow(Database& database, const QString& keyExpression, qint64 key,
                     const std::optional<StoredRow>& expected, const std::optional<StoredRow>& wanted) {
    // The write lock first: between the check and the change no other program can step in.
    if (!database.execute(u"BEGIN IMMEDIATE"))
        return RowChange::Failed;
    std::optional<StoredRow> current;
    if (!readRowInto(database, keyExpression, key, current)) {
        database.execute(u"ROLLBACK");
        return RowChange::Failed;
    }
    if (current != expected) {
        database.execute(u"ROLLBACK");
        return RowChange::ChangedMeanwhile;
    }
    bool done = true;
    if (!wanted && expected)
        done = deleteRow(database, keyExpression, key);
    else if (wanted && !expected)
        done = insertRow(database, keyExpression, *wanted);
    else if (wanted)
        done = updateRow(database, keyExpression, *wanted);
    if (!done || !database.execute(u"COMMIT")) {
        database.execute(u"ROLLBACK");
        return RowChange::Failed;
    }
    return RowChange::Done;
}

} // namespace core
