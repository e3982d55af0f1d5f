#pragma once

#include <QString>

// Where the collection lives when no --db names one: the folder the launcher gives Tessora, so the window
// program and the tool work on the same file. $TESSORA_HOME, else $XDG_DATA_HOME/tessora (an absolute
// XDG_DATA_HOME only, as the launcher has it), else ~/.local/share/tessora; the file is colours.tsdb there.
namespace cli {

struct CollectionHome {
    QString folder; // empty when neither TESSORA_HOME nor HOME is set
    QString origin; // German: which of the three places it is, for messages
};

CollectionHome collectionHome();

// colours.tsdb in the home folder; empty when there is no home.
QString homeCollectionPath();

// A German sentence saying where the tool looked for the collection without --db, and how to name another.
QString whereLooked();

} // namespace cli
