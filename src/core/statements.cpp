/*
 * Builds the SQL that the program runs against the table colours, either as plain text or as an
 * Sql pair of text and the values for its '?' parameters. entryCondition turns the optional
 * filters into one condition, and withCondition attaches it to a base query, keeping the values in
 * placeholder order. The single-row statements splice in the key expression from findRowKey as
 * text, while filter values and row data are bound as parameters.
 */
#include "core/statements.h"

#include "core/entry.h"

namespace core {
namespace {

// " WHERE condition", or nothing for an empty condition.
Sql withCondition(const QString& statement, const Sql& condition, const QString& tail = QString()) {
    // With no condition its values are dropped as well, so nothing is left to bind; the tail still
    // follows, as in " LIMIT 2".
    if (condition.text.isEmpty())
        return {statement + tail, {}};
    return {statement + QStringLiteral(" WHERE ") + condition.text + tail, condition.values};
}

// The search: the term anywhere in any of the six columns.
Sql searchCondition(const QString& term) {
    // The same pattern is repeated once per placeholder; by SQLite's default, LIKE ignores ASCII
    // case.
    const QString pattern = u'%' + term + u'%';
    return {QStringLiteral("name LIKE ? OR palette LIKE ? Or kategorie LIKE ? Or farbe1 LIKE ? Or farbe2 LIKE ? "
                           "Or farbe3 LIKE ?"),
            QStringList(int(kEntryTextCount), pattern)};
}

} // namespace

QString createTableStatement() {
    return QStringLiteral("CREATE TABLE colours (id INTEGER PRIMARY KEY, kategorie TEXT, palette TEXT, name TEXT, "
                          "farbe1 TEXT, farbe2 TEXT, farbe3 TEXT)");
}

QString entryColumnList() {
    QStringList names;
    for (const char* name : kEntryColumns)
        names << QLatin1String(name);
    return names.join(QStringLiteral(", "));
}

Sql entryCondition(const std::optional<QString>& category, const std::optional<QString>& palette,
                   const std::optional<QString>& searchTerm) {
    QStringList parts;
    Sql condition;
    // Values are appended in the order their placeholders are written: palette, category, then the
    // search patterns.
    if (palette) {
        parts << QStringLiteral("palette = ?");
        condition.values << *palette;
    }
    if (category) {
        parts << QStringLiteral("kategorie = ?");
        condition.values << *category;
    }
    if (searchTerm) {
        const Sql search = searchCondition(*searchTerm);
        // When combined with a filter, the OR chain is parenthesised because AND binds tighter:
        // "palette = ? AND (name LIKE ? OR …)" keeps the palette filter on every alternative, not
        // only on name.
        parts << (parts.isEmpty() ? search.text : u'(' + search.text + u')');
        condition.values << search.values;
    }
    condition.text = parts.join(QStringLiteral(" AND "));
    return condition;
}

Sql listQuery(const Sql& condition) {
    return withCondition(QStringLiteral("SELECT * FROM colours"), condition);
}

QString categoryListQuery() {
    return QStringLiteral("SELECT DISTINCT kategorie FROM colours");
}

QString paletteListQuery() {
    return QStringLiteral("SELECT DISTINCT palette FROM colours");
}

Sql readEntriesQuery(const Sql& condition) {
    return withCondition(QStringLiteral("SELECT rowid, ") + entryColumnList() + QStringLiteral(" FROM colours"),
                         condition);
}

Sql countEntriesQuery(const Sql& condition) {
    return withCondition(QStringLiteral("SELECT count(*) FROM colours"), condition);
}

Sql twoPalettesQuery(const Sql& condition) {
    // At most two distinct palettes come back, enough to tell none, one and more than one apart.
    return withCondition(QStringLiteral("SELECT DISTINCT palette FROM colours"), condition, QStringLiteral(" LIMIT 2"));
}

QString colourColumnsQuery() {
    return QStringLiteral("SELECT rowid, farbe1, farbe2, farbe3 FROM colours");
}

QString entryNamesQuery() {
    return QStringLiteral("SELECT kategorie, palette, name FROM colours WHERE rowid = ?1");
}

QString insertEntryStatement() {
    // The six placeholders are fixed, so the statement fits only while kEntryColumns lists six
    // names.
    return QStringLiteral("INSERT INTO colours(") + entryColumnList() +
           QStringLiteral(") VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
}

QString storedTextsQuery() {
    return QStringLiteral("SELECT ") + entryColumnList() + QStringLiteral(" FROM colours WHERE rowid = ?1");
}

QString valueAsTextQuery() {
    return QStringLiteral("SELECT ?1");
}

QString keyProbeQuery(const QString& key) {
    // The name goes in unquoted, so rowid, _rowid_ or oid resolve as the rowid; LIMIT 0 reads no
    // row, and preparing alone shows whether the name exists.
    return QStringLiteral("SELECT %1 FROM colours LIMIT 0").arg(key);
}

QString rowByKeyQuery(const QString& key) {
    // arg() fills both %1 markers: with the key rowid this gives "SELECT rowid, * FROM colours
    // WHERE rowid = ?1".
    return QStringLiteral("SELECT %1, * FROM colours WHERE %1 = ?1").arg(key);
}

Sql rowAtPositionQuery(const QString& key, const Sql& condition) {
    // The OFFSET's plain ? is numbered one past the condition's own ? parameters.
    return withCondition(QStringLiteral("SELECT %1, * FROM colours").arg(key), condition,
                         QStringLiteral(" LIMIT 1 OFFSET ?"));
}

QString rowsBeforeKeyQuery(const QString& key) {
    return QStringLiteral("SELECT count(*) FROM colours WHERE %1 < ?1").arg(key);
}

QString insertRowStatement(const QStringList& columns) {
    QStringList parameters;
    // Example: the columns rowid and "id" give "INSERT INTO colours(rowid, "id") VALUES(?1, ?2)".
    for (qsizetype i = 1; i <= columns.size(); ++i)
        parameters << QStringLiteral("?%1").arg(i);
    return QStringLiteral("INSERT INTO colours(%1) VALUES(%2)")
        .arg(columns.join(QStringLiteral(", ")), parameters.join(QStringLiteral(", ")));
}

QString updateRowStatement(const QStringList& columns, const QString& key) {
    QStringList assignments;
    for (qsizetype i = 0; i < columns.size(); ++i)
        assignments << QStringLiteral("%1 = ?%2").arg(columns[i]).arg(i + 1);
    // The first arg() fills %1 and %2 in one pass and leaves %3 for the key's placeholder: columns
    // "a" and "b" with the key rowid give "… SET "a" = ?1, "b" = ?2 WHERE rowid = ?3".
    return QStringLiteral("UPDATE colours SET %1 WHERE %2 = ?%3")
        .arg(assignments.join(QStringLiteral(", ")), key)
        .arg(columns.size() + 1);
}

QString deleteRowStatement(const QString& key) {
    return QStringLiteral("DELETE FROM colours WHERE %1 = ?1").arg(key);
}

QString quotedName(QString name) {
    // Embedded double quotes are doubled, so a"b becomes "a""b" and cannot end the identifier.
    return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString tableInfoQuery() {
    return QStringLiteral("PRAGMA table_info(colours)");
}

QString tableExtendedInfoQuery() {
    return QStringLiteral("PRAGMA table_xinfo(colours)");
}

QString indexListQuery() {
    return QStringLiteral("PRAGMA index_list(colours)");
}

QString triggerCountQuery() {
    // COLLATE NOCASE counts triggers on "Colours" as well, since SQLite table names ignore ASCII
    // case.
    return QStringLiteral(
        "SELECT count(*) FROM sqlite_schema WHERE type = 'trigger' AND tbl_name = 'colours' COLLATE NOCASE");
}

QString encodingQuery() {
    return QStringLiteral("PRAGMA encoding");
}

QString integrityCheckStatement() {
    return QStringLiteral("PRAGMA integrity_check");
}

QString queryPlanOf(const QString& query) {
    return QStringLiteral("EXPLAIN QUERY PLAN ") + query;
}

QString pageCacheStatement(int pages) {
    // SQLite reads a positive cache_size as pages and a negative one as kibibytes.
    return QStringLiteral("PRAGMA cache_size = %1").arg(pages);
}

} // namespace core
