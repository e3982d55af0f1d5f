#pragma once

#include "core/database.h"

#include <QString>
#include <optional>

// Opening a collection file for an import or export, with a German word for every way it can fail. Both programs
// word SQLite's failures the same way; what each does with the words (print them, show them) is its own.
namespace exchange {

// A German sentence for an SQLite failure on a file ("gesperrt", "schreibgeschützt", "beschädigt" …).
QString failureText(int resultCode, const QString& sqliteMessage, const QString& path);
// The same for the connection's last result.
QString failureText(const core::Database& database, const QString& path);

// Empty when the open connection holds the table colours with the six text columns after its key; otherwise
// what is wrong with it.
QString tableShapeProblem(core::Database& database);

struct OpenedCollection {
    std::optional<core::Database> database;
    QString error; // German; empty when the database is open
};

// An existing file with the table the program expects; it is never created. The caller says first whether the
// file is there at all, since it knows best where the user expected it.
OpenedCollection openCollectionFile(const QString& path, core::Database::OpenMode mode);

} // namespace exchange
