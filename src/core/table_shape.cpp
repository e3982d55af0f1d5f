#include "core/table_shape.h"

#include "core/entry.h"
#include "core/statements.h"

#include <QStringList>

namespace core {
namespace {

// The lines of SQLite's plan for a query ("SCAN colours", …); empty when it cannot be had.
QStringList planOf(Database& database, const QString& query) {
    Statement plan = database.prepare(queryPlanOf(query));
    constexpr int kDetailColumn = 3;
    QStringList lines;
    while (plan.step())
        lines << plan.text(kDetailColumn);
    return plan.finished() ? lines : QStringList();
}

bool isUtf8Database(Database& database) {
    Statement encoding = database.prepare(encodingQuery());
    return encoding.step() && encoding.text(0) == QLatin1String("UTF-8");
}

// Seven columns: the INTEGER PRIMARY KEY (the rowid itself), then the six texts by name, declared TEXT, so a
// text is stored exactly as given. No hidden or generated column.
bool hasPlainColumns(Database& database) {
    constexpr int kNameColumn = 1;
    constexpr int kTypeColumn = 2;
    constexpr int kPrimaryKeyColumn = 5;
    constexpr int kHiddenColumn = 6;
    Statement columns = database.prepare(tableExtendedInfoQuery());
    int count = 0;
    while (columns.step()) {
        if (columns.int64(kHiddenColumn) != 0)
            return false;
        const QString type = columns.text(kTypeColumn);
        if (count == 0) {
            if (type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) != 0 ||
                columns.int64(kPrimaryKeyColumn) != 1)
                return false;
        } else if (count > int(kEntryTextCount) ||
                   columns.text(kNameColumn)
                           .compare(QLatin1String(kEntryColumns[std::size_t(count - 1)]), Qt::CaseInsensitive) != 0 ||
                   type.compare(QLatin1String("TEXT"), Qt::CaseInsensitive) != 0 ||
                   columns.int64(kPrimaryKeyColumn) != 0) {
            return false;
        }
        ++count;
    }
    return columns.finished() && count == int(kEntryTextCount) + 1;
}

// A trigger could change or add rows as the import inserts; a unique index could replace rows (a conflict clause
// of REPLACE), and an INTEGER PRIMARY KEY DESC keeps an index of its own because it is no rowid.
bool hasNoTriggerNorUniqueIndex(Database& database) {
    Statement triggers = database.prepare(triggerCountQuery());
    if (!triggers.step() || triggers.int64(0) != 0)
        return false;
    constexpr int kUniqueColumn = 2;
    Statement indexes = database.prepare(indexListQuery());
    while (indexes.step())
        if (indexes.int64(kUniqueColumn) != 0)
            return false;
    return indexes.finished();
}

} // namespace

bool listsRowsAsStored(Database& database) {
    const QStringList scan{QStringLiteral("SCAN colours")};
    return isUtf8Database(database) && hasPlainColumns(database) && hasNoTriggerNorUniqueIndex(database) &&
           planOf(database, listQuery().text) == scan && planOf(database, readEntriesQuery().text) == scan;
}

bool distinctListFollowsScan(Database& database, const QString& listQuery, const char* column) {
    const QStringList scanKeepingSeenValues{QStringLiteral("SCAN colours"),
                                            QStringLiteral("USE TEMP B-TREE FOR DISTINCT")};
    return database.declaredCollation("colours", column) == QLatin1String("BINARY") &&
           planOf(database, listQuery) == scanKeepingSeenValues;
}

} // namespace core
