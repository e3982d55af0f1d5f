#pragma once

#include <QStringList>

// "Palette importieren": palette files into the collection through the exchange engine the collection tool uses,
// all or nothing, after a dialog that says what would happen.
namespace app {

// Asks for the files first when none are given (a drop gives them).
void importPalettes(QStringList files = {});

// The files of the newest drop on the main window, imported as above.
void importDroppedFiles();

} // namespace app
