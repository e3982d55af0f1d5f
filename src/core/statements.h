#pragma once

#include "core/database.h"

#include <QString>
#include <QStringList>
#include <optional>

// Every SQL text both programs run, each written once. Values are bound (core::Sql), never written into a text;
// only names the program itself chose (a key column found in the table, a pragma's number) are. The texts the
// window's list, filter lists, search and new entry run keep their effect exactly as users and stored files
// know it: which rows, in which order, and what changes. Running them is the business of core/entry_statements.h,
// core/keyed_rows.h and core/table_shape.h.
namespace core {

// The table a collection holds: an integer key, then the six texts.
QString createTableStatement();
// "kategorie, palette, name, farbe1, farbe2, farbe3".
QString entryColumnList();

// A condition (without the word WHERE) that picks entries the way the window's filters and search do: the
// given palette, the given category, the search term in any of the six columns ("%" and "_" keep their LIKE
// meaning); every part is optional and all given parts must hold. An empty text when none is given.
Sql entryCondition(const std::optional<QString>& category, const std::optional<QString>& palette,
                   const std::optional<QString>& searchTerm);

// The window's list: "SELECT * FROM colours" with the condition, if any. Its rows are the list's rows, in
// the list's order.
Sql listQuery(const Sql& condition = {});
// The filter boxes' items: each value once, in the order of its first row.
QString categoryListQuery();
QString paletteListQuery();

// The tool's reading of entries: the rowid, then the six texts, for the condition.
Sql readEntriesQuery(const Sql& condition = {});
Sql countEntriesQuery(const Sql& condition);
// At most two of the palettes the condition's entries have: enough to tell whether they all share one.
Sql twoPalettesQuery(const Sql& condition);
// The rowid and the three colours of every entry, for a scan that looks at colours only: SQLite then copies
// no other text as it steps.
QString colourColumnsQuery();
// Kategorie, palette and name of the entry with rowid ?1.
QString entryNamesQuery();
// One new entry: the six texts bound as ?1 … ?6.
QString insertEntryStatement();
// The six texts of the row with rowid ?1.
QString storedTextsQuery();
// SQLite's own text of the value bound to ?1.
QString valueAsTextQuery();

// Rows by their key, for delete, edit and undo. 'key' is an expression the program found in the table (the
// rowid under a name no column shadows, or the quoted name of the integer primary key).
QString keyProbeQuery(const QString& key);
QString rowByKeyQuery(const QString& key);
// The list's row at the position bound after the condition's values.
Sql rowAtPositionQuery(const QString& key, const Sql& condition);
QString rowsBeforeKeyQuery(const QString& key);
// 'columns' are the quoted names of the values bound as ?1 …, in order.
QString insertRowStatement(const QStringList& columns);
// Sets the quoted 'columns' to ?1 … ?n, in the row whose key is ?n+1.
QString updateRowStatement(const QStringList& columns, const QString& key);
QString deleteRowStatement(const QString& key);
// A column or table name as SQL quotes it, so that any name reads as that name.
QString quotedName(QString name);

// What the file is: its table's columns, indexes and triggers, its encoding, its soundness, a query's plan.
QString tableInfoQuery();
QString tableExtendedInfoQuery();
QString indexListQuery();
QString triggerCountQuery();
QString encodingQuery();
QString integrityCheckStatement();
QString queryPlanOf(const QString& query);
QString pageCacheStatement(int pages);

} // namespace core
