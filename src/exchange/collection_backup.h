#pragma once

#include "core/database.h"

#include <QString>

// The one backup of a collection, for the collection tool and the window alike: SQLite's online backup into a
// partial copy beside the target, which gets the collection's mode and is renamed to the target only when whole.
// An existing target is never overwritten, nor one that appears while the copy is made. It prints and shows
// nothing: every function returns the German message for the caller to print or show.
namespace exchange {

// Why 'target' may not be written, or empty: it exists, or it is a symlink to a file that does not (the final
// rename would replace the link only after the whole copy).
QString backupTargetRefusal(const QString& target);

// Copies the open collection 'source' (its file 'sourcePath') to 'target'. Empty after success, else why nothing
// was written. A lock another program holds is waited for at most core::Database::kBusyTimeoutMs.
QString backupCollection(core::Database& source, const QString& sourcePath, const QString& target);

} // namespace exchange
