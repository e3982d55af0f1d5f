#pragma once

#include <QString>
#include <QStringList>

// Choosing files to read and a file to write. The dialogs are Qt's own, not the desktop's: they look the same
// everywhere and a test can answer them like any other modal dialog (object name "file_dialog").
namespace gui {

// One filter line of a file dialog: "GIMP-Palette (*.gpl)".
QString fileFilter(const QString& description, const QStringList& extensions);

// Existing files to open, several at once; empty when cancelled. 'filters' come in the order shown, the first
// chosen.
QStringList chooseFilesToOpen(const QString& title, const QStringList& filters);

struct SaveChoice {
    QString path;   // empty when cancelled
    int filter = 0; // the index of the filter chosen in the dialog
};

enum class Overwrite { Ask, DoNotAsk };

// A file to write. 'proposed' is the path shown at first; when 'extensions' has one extension a filter, the
// file name's extension follows the filter the user picks. With Overwrite::DoNotAsk an existing file is chosen
// without a question (for a caller that refuses existing files anyway).
SaveChoice chooseFileToSave(const QString& title, const QString& proposed, const QStringList& filters,
                            const QStringList& extensions = {}, int initialFilter = 0,
                            Overwrite overwrite = Overwrite::Ask);

} // namespace gui
