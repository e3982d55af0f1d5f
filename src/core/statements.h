#pragma once

#include "core/entry.h"

#include <QString>

// The seven statements of the colour store. Values are written as SQL string literals with every single
// quote doubled, so a value always reaches SQLite as one whole text and can never end its literal early.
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
