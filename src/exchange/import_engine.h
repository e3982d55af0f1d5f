#pragma once

#include "core/database.h"
#include "core/entry_statements.h"
#include "exchange/palette_file.h"
#include "palette/palette.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The one import of palette files into a collection, for the collection tool and the window program alike:
// every file read and its format detected, all of them in one transaction, entries equal in all six texts to a
// stored one skipped and counted, and so are repeats of one the import brought in itself (unless asked to keep
// them). It prints and shows nothing: it returns counts, warnings and German messages.
namespace exchange {

// Told, inside the import's transaction, of every row the collection lists once the import is committed, in the
// order of the window's all-entries query: first each stored row as the import reads it, then each new row as it
// is inserted. A window then shows the collection without reading it back. Only for a table where that order and
// those texts are sure (core::listsRowsAsStored); the telling stops for good when a new row would not come last
// (a table whose rowids ran out goes on with free ones in between) or when the listing says no.
class ImportListing {
public:
    virtual ~ImportListing() = default;
    // Called once, inside the transaction and before any row; false when no rows are wanted after all.
    virtual bool start(core::Database& database) = 0;
    // One row's six texts, valid only during the call. 'allText': every one of them is stored as text (a stored
    // row may hold NULLs or numbers that another program wrote). Returning false stops the telling.
    virtual bool listRow(const core::EntryInserter::Utf8Texts& texts, bool allText) = 0;
};

struct ImportRequest {
    QStringList files;
    std::optional<palette::Format> format; // forced for every file; detected when empty
    palette::ImportOptions options;        // fallbackPalette is set per file from its name
    bool dryRun = false;                   // does all the work, then rolls back: the counts are the real ones
    // An entry equal to one this import brought in earlier (a palette's repeated swatch, or one in two files) is
    // stored again, so a palette keeps its size and order; else it is skipped and counted as a repeat.
    bool keepRepeats = false;
    // A file that is refused (or cannot be read) is left out, named with its reason, and the other files are
    // imported; else one refused file stops the whole import.
    bool skipRefusedFiles = false;
    PaletteSource source = PaletteSource::AnyFile;
    // Called every few tens of milliseconds while the commit, one long step, runs on a thread of its own (a window
    // paints then); unset, the commit runs on the caller's thread.
    std::function<void()> whileCommitting = nullptr;
    // Set by a window that runs the same request as a dry run (for its counts) before the import: what the dry
    // run read is kept there, and the import takes the same bytes while the files are unchanged.
    KeptPaletteFiles* keptFiles = nullptr;
    // Set by a window that shows the collection after the import; never told anything by a dry run.
    ImportListing* listing = nullptr;
};

struct FileCounts {
    QString path;
    palette::Format format = palette::Format::Gpl;
    qint64 read = 0;
    qint64 added = 0;
    qint64 skipped = 0;  // equal to an entry stored before the import
    qint64 repeated = 0; // equal to one the import brought in earlier: skipped, or stored again with keepRepeats
    qint64 converted = 0;
    QStringList warnings; // German, each with the file's name in front

    qint64 outsideSrgb = 0; // given outside sRGB and gamut-mapped into it
};

// A file an import with skipRefusedFiles left out.
struct RefusedFile {
    QString path;
    QString error; // German, naming the file and the line or byte
};

// Where an import stopped short; the collection is unchanged in every case.
enum class ImportFailure {
    None,
    Start,    // the collection could not be locked or read
    File,     // a file was refused (or its entries were), or could not be read
    NoColour, // no file gave a colour
    Commit,   // the collection refused the finished import
    Cancelled // the progress callback asked to stop
};

struct ImportResult {
    bool ok = false;
    ImportFailure failure = ImportFailure::None;
    QString error;                 // German: names the file and the line or byte where a file was refused
    QString failedFile;            // the file the error is about, empty when it is about the collection
    std::vector<FileCounts> files; // the files read completely, in order
    qint64 read = 0;
    qint64 added = 0;
    qint64 skipped = 0;
    qint64 repeated = 0;
    qint64 converted = 0;
    std::vector<RefusedFile> refused; // with skipRefusedFiles: the files left out, in order
    qint64 storedBefore = 0;          // entries in the collection before the import; the new ones follow them
    bool listed = false;              // the import's listing was told of every row, and the import was committed
};

// Called for each entry read: the file and how many of its entries so far; and after each piece of a file read
// into memory, with the count still 0. Returning false cancels the import.
using ImportProgress = std::function<bool(const QString& file, qint64 entriesInFile)>;

// Reads every file into the open collection 'database' ('databasePath' is for messages). All or nothing: on an
// error, a cancel or a dry run nothing is written.
ImportResult importFiles(core::Database& database, const QString& databasePath, const ImportRequest& request,
                         const ImportProgress& progress = {});

// What a file read without an error still says: its reader's warnings, and a file that gave no colour at all.
QStringList readWarnings(const QString& path, const palette::ReadResult& result);

} // namespace exchange
