#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Reading colours.tsdb in the working directory through a connection of the test's own, independent of the
// program's database layer. Errors are reported to the caller, never fatal: some files are damaged on purpose.
namespace testing_support {

// How a NULL value reads in the rows below.
inline const QString kNullMark = QStringLiteral("<NULL>");

// Every row of a query, all its columns as text; 'bound', when the query has a parameter, is bound to ?1 as
// text. 'ok' tells whether the query ran to its end.
std::vector<QStringList> queryRows(const QString& sql, const QString& bound = {}, bool* ok = nullptr);

// The rows a search for 'term' must find (a LIKE '%term%' in any of the six columns), asked with the term
// bound as a parameter instead of written into the SQL; six texts each, in rowid order.
std::vector<QStringList> searchOracle(const QString& term);

} // namespace testing_support
