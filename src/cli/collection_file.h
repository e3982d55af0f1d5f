#pragma once

#include "core/database.h"

#include <QString>
#include <optional>

// Opening a collection file for one of the tool's commands, with a German word for every way it can fail.
namespace cli {

// An existing collection with the table the program expects. On failure the reason is printed and nothing
// is returned; the file is never created.
std::optional<core::Database> openCollection(const QString& path, core::Database::OpenMode mode);

// Why there is no collection at 'path' (empty: no home folder), with where the tool looked when it was its own
// choice.
QString missingCollectionText(const QString& path);

// Empty when the open connection holds the table colours with the six text columns after its key; otherwise
// what is wrong with it.
QString tableShapeProblem(core::Database& database);

// A German sentence for an SQLite failure on a file ("gesperrt", "schreibgeschützt", "beschädigt" …).
QString failureText(int resultCode, const QString& sqliteMessage, const QString& path);
// The same for the connection's last result.
QString failureText(const core::Database& database, const QString& path);

} // namespace cli
