#include "exchange/export_engine.h"

#include "core/entry_statements.h"
#include "core/notation.h"
#include "core/shown_text.h"
#include "exchange/collection_access.h"
#include "palette/formats.h"

#include <QFileInfo>

namespace exchange {
namespace {

// The swatches the entries make (palette::swatchesOf each), counted in a read of their own; -1 when it fails, and
// the read that follows reports why.
qint64 countSwatches(core::Database& database, const core::Sql& condition) {
    core::Statement rows = core::readEntries(database, condition);
    core::Entry entry;
    qint64 swatches = 0;
    while (rows.step()) {
        core::readEntry(rows, entry);
        swatches += palette::swatchesOf(entry);
    }
    return rows.finished() ? swatches : -1;
}

// A palette's name where the request names none: the palette all the entries share (a filter by palette gives
// that one), else the collection file's name without its extension.
QString defaultPaletteName(core::Database& database, const core::Sql& condition, const QString& databasePath) {
    const std::optional<QString> shared = core::sharedPalette(database, condition);
    if (shared && !shared->trimmed().isEmpty())
        return *shared;
    return QFileInfo(databasePath).completeBaseName();
}

// The options the writer starts with, read in the caller's transaction, so they match the rows that follow. ASE
// writes its counts first: with them it streams, instead of holding the whole file until its end.
palette::WriteOptions writeOptionsOf(const ExportRequest& request, core::Database& database,
                                     const QString& databasePath) {
    palette::WriteOptions options;
    if (request.paletteName)
        options.paletteName = *request.paletteName;
    else if (palette::formatInfo(request.format).namesPalette)
        options.paletteName = defaultPaletteName(database, request.condition, databasePath);
    if (request.format == palette::Format::Ase) {
        options.entryCount = core::countEntries(database, request.condition);
        options.swatchCount = countSwatches(database, request.condition);
    }
    return options;
}

// Formats that keep colours as colours can only write what the program paints for an odd colour text.
void noteOddColours(const core::Entry& entry, qint64 rowId, ExportResult& result, const OddColourNote& note) {
    for (std::size_t i = 0; i < core::kColourCount; ++i) {
        if (core::isCleanColourText(entry.colours[i]))
            continue;
        const QString painted = core::colourTextOf(core::colourInteger(entry.colours[i]));
        ++result.oddColours;
        if (result.firstOddColours.size() < kNamedOddColours)
            result.firstOddColours << QStringLiteral("„%1“ → %2").arg(core::shownText(entry.colours[i]), painted);
        if (note)
            // One arg() call, so a "%3" in the name stays as it is.
            note(QStringLiteral("Eintrag %1 „%2“: Farbe %3 „%4“ ist kein sauberes r,g,b; geschrieben wird %5.")
                     .arg(QString::number(rowId), core::shownText(entry.name), QString::number(i + 1),
                          core::shownText(entry.colours[i]), painted));
    }
}

} // namespace

ExportResult exportEntries(core::Database& database, const QString& databasePath, const ExportRequest& request,
                           ExportTarget& target, const ExportProgress& progress, const OddColourNote& oddColour) {
    ExportResult result;
    // One read transaction: the count and the rows see the same state of the collection.
    database.begin();
    const palette::WriteOptions writeOptions = writeOptionsOf(request, database, databasePath);
    core::Statement rows = core::readEntries(database, request.condition);
    // An empty selection is most likely a mistyped filter: a file is then neither made nor replaced. A pipe or
    // other stream still gets its (empty) palette, so a program reading it sees a valid file.
    bool more = rows.step();
    if (!more && !target.isStream() && rows.finished()) {
        result.ok = true;
        result.emptySelection = true;
        return result;
    }
    if (result.error = target.open(); !result.error.isEmpty())
        return result;
    const std::unique_ptr<palette::Writer> writer =
        palette::makeWriter(request.format, [&target](QByteArrayView bytes) { return target.write(bytes); });
    const bool keepsAllTexts = palette::formatInfo(request.format).keepsAllTexts;
    writer->begin(writeOptions);
    core::Entry entry;
    for (; more; more = rows.step()) {
        core::readEntry(rows, entry);
        if (!keepsAllTexts)
            noteOddColours(entry, rows.int64(core::kRowIdColumn), result, oddColour);
        writer->add(entry);
        ++result.written;
        if (progress && !progress(result.written)) {
            result.cancelled = true; // the unfinished file is discarded
            return result;
        }
    }
    const QString writeError = writer->end();
    if (!rows.finished()) {
        result.error = failureText(rows.isValid() ? rows.resultCode() : database.resultCode(), database.errorMessage(),
                                   databasePath);
        return result; // the unfinished file is discarded: an existing file keeps its old contents
    }
    result.error = target.finish(writeError);
    result.ok = result.error.isEmpty();
    return result;
}

} // namespace exchange
