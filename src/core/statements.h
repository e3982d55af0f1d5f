#pragma once

#include "core/entry.h"

#include <QString>

// The window program's statements on the colour store: the list queries, the filter and search queries, the
// table, the insert and the delete. Their texts stay exactly as they are, since stored files and event rules
// rely on them. Values are written as SQL string literals with every single quote doubled, so a value always
// reaches SQLite as one whole text and can never end its literal early. The collection tool's statements,
// which bind their values, are in core/entry_statements.h.
namespace core {

// 'text' with each ' doubled.
QString sqlLiteral(const QString& value);

QString allEntriesQuery();
QString categoryListQuery();
QString paletteListQuery();

// The three forms of the filter query.
QString filterByCategoryAndPaletteQuery(const QString& category, const QString& palette);
QString filterByCategoryQuery(const QString& category);
QString filterByPaletteQuery(const QString& palette);

// "%" and "_" in the term keep their LIKE meaning.
QString searchQuery(const QString& term);
// The WHERE condition of the search alone: any of the six columns LIKE the term.
QString searchCondition(const QString& term);

// The table a collection holds: an integer key, then the six texts.
QString createTableStatement();

QString insertStatement(const Entry& entry);

// Removes exactly one stored row: the first one whose six texts read back as the given ones (NULL matches
// nothing).
QString deleteOneEntryStatement(const Entry& entry);

} // namespace core
