#include "exchange/export_engine.h"

#include "core/entry_statements.h"
#include "core/notation.h"
#include "core/shown_text.h"
#include "exchange/collection_access.h"
#include "palette/formats.h"

namespace exchange {
namespace {

// The options the writer starts with. The entry count (which ASE writes first) is read in the caller's
// transaction, so it matches the rows that follow.
palette::WriteOptions writeOptionsOf(const ExportRequest& request, core::Database& database) {
    palette::WriteOptions options;
    if (request.paletteName)
        options.paletteName = *request.paletteName;
    if (request.format == palette::Format::Ase)
        options.entryCount = core::countEntries(database, request.condition);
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
    const palette::WriteOptions writeOptions = writeOptionsOf(request, database);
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
