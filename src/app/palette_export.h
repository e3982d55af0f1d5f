#pragma once

// "Palette exportieren": all entries, or those the list shows, into a palette file through the exchange engine the
// collection tool uses. Never onto the collection or any other SQLite file.
namespace app {

void exportPalette();

} // namespace app
