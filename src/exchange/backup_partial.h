#pragma once

#include <QString>

// Where a backup is copied before it is renamed to its target: "<target>.teilsicherung-XXXXXX" beside it, with the
// journal SQLite writes next to that. A backup that was killed midway (kill -9, a power cut) leaves such a pair
// behind; the next backup to the same target clears them away first, so they never pile up.
namespace exchange {

// The template for QTemporaryFile.
QString backupPartialTemplate(const QString& target);

// Removes every partial copy (and its journal) a backup to 'target' left behind; returns how many files went.
int removeBackupLeftovers(const QString& target);

} // namespace exchange
