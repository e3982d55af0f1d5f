#pragma once

#include "core/database.h"
#include "exchange/export_output.h"
#include "palette/palette.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The one export of collection entries into a palette, for the collection tool and the window program alike: the
// entries a condition picks, in one read transaction, through the format's writer to a target that replaces
// nothing until it is whole. It prints and shows nothing: it returns counts and German messages.
namespace exchange {

struct ExportRequest {
    core::Sql condition; // as core::entryCondition() makes it; empty for every entry
    palette::Format format = palette::Format::Json;
    std::optional<QString> paletteName; // the palette's name in formats that have one
};

// How many colour texts the message names one by one; the rest are counted.
constexpr int kNamedOddColours = 3;

struct ExportResult {
    bool ok = false;
    bool cancelled = false;      // the progress callback asked to stop; no file was made or replaced
    bool emptySelection = false; // no entry matched: no file was made or replaced (ok stays true)
    QString error;               // German
    qint64 written = 0;
    // Colour texts that are no clean "r,g,b", written as the program paints them (formats that keep colours only).
    qint64 oddColours = 0;
    QStringList firstOddColours; // the first kNamedOddColours of them, as "„text“ → r,g,b"
};

// Called after each entry written with the count so far. Returning false cancels the export.
using ExportProgress = std::function<bool(qint64 written)>;
// Called for each colour text written as painted, with a German warning naming the entry.
using OddColourNote = std::function<void(const QString& warning)>;

ExportResult exportEntries(core::Database& database, const QString& databasePath, const ExportRequest& request,
                           ExportTarget& target, const ExportProgress& progress = {},
                           const OddColourNote& oddColour = {});

} // namespace exchange
