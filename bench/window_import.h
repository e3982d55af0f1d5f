#pragma once

#include <QString>

// A palette import from the window against the collection tool importing the same file: the window's import runs
// as a user starts it (the files given, as a drop gives them), the bench answering its dialogs. Each timed run
// starts from an empty collection.
namespace bench {

struct WindowImportRun {
    double summaryMs = 0;    // from the start until the import dialog shows its counts
    double importMs = 0;     // from the dialog's OK until the closing message, the list refilled
    double longestGapMs = 0; // the longest stretch in that time without a paint of any window
};

// The program is started in 'folder' on an empty collection, imports 'paletteFile', checks that it lists
// 'expectedEntries' entries and is stopped again.
WindowImportRun timeWindowImport(const QString& folder, const QString& paletteFile, int expectedEntries);

// tessora-db importing 'paletteFile' into a new empty collection in 'folder', in milliseconds.
double timeToolImport(const QString& folder, const QString& paletteFile);

// Writes the first 'entries' generated entries as the tool's CSV into 'csvFile'.
void writeCsvPalette(const QString& folder, const QString& csvFile, int entries);

} // namespace bench
