#pragma once

// "Sammlung sichern": a copy of the collection in a new file, by SQLite's online backup as tessora-db backup
// makes it. An existing file is never overwritten.
namespace app {

void backupCollection();

} // namespace app
