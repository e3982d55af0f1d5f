#pragma once

#include "core/database.h"

#include <QString>
#include <optional>

// The collection file as the import, export and backup of the window program open it: through the exchange
// engine's rules, which the collection tool shares, on a connection of its own for the one action.
namespace app {

// colours.tsdb in the working folder, as an absolute path (an export compares its target with it).
QString collectionFilePath();

// The open collection; on failure a message box under 'title' says why and nothing is returned.
std::optional<core::Database> openCollectionFor(const QString& title, core::Database::OpenMode mode);

} // namespace app
