#include "exchange/import_engine.h"

#include "core/entry_statements.h"
#include "core/table_shape.h"
#include "exchange/brought_in_rows.h"
#include "exchange/collection_access.h"
#include "exchange/entry_index.h"
#include "exchange/palette_file.h"
#include "exchange/shown_path.h"
#include "palette/formats.h"

#include <QFileInfo>
#include <QStringEncoder>
#include <limits>
#include <optional>
#include <unordered_set>

namespace exchange {
namespace {

// How often an import calls its whileCommitting while the commit runs: about twice a paint interval.
constexpr int kCommitCallIntervalMs = 40;

// The entries already stored, and each new one added unless all six of its texts are stored already.
class Importer {
public:
    // The insert and the look-up are prepared here, once for the whole import.
    Importer(core::Database& database, bool keepRepeats)
        : database_(database), inserter_(database), keepRepeats_(keepRepeats) {}

    // 'listing' (may be null) is told of every row from here on, when the table is one whose rows can be told.
    bool prepare(ImportListing* listing) {
        const bool rowsAsStored = core::listsRowsAsStored(database_);
        if (listing && rowsAsStored && listing->start(database_))
            listing_ = listing;
        if (!inserter_.isValid() || !indexStoredEntries())
            return false;
        // The table stores exactly the bytes inserted: a repeat of a row the import brought in can be confirmed
        // from those bytes. (In a table whose rowids ran out, new rows take free ones below: none is kept.)
        if (rowsAsStored && lastStoredRowId_ < std::numeric_limits<std::int64_t>::max())
            broughtInRows_.emplace(lastStoredRowId_ + 1);
        return true;
    }

    // False when SQLite refused the row; resultCode() says why. 'exactFile': the entry comes from a file that says
    // exactly what each column holds (the tool's CSV and JSON), where an empty text is no NULL.
    bool add(const core::Entry& entry, bool exactFile, FileCounts& counts) {
        core::EntryInserter::Utf8Texts views = encode(entry);
        const bool allText = takeExactValues(entry, views);
        const std::uint64_t hash = hashEntry(views);
        const std::vector<core::ExactValue>* exact = exactFile ? &entry.exact : nullptr;
        std::int64_t twin = 0;
        const bool known = index_.contains(hash, [&](std::int64_t rowId) {
            twin = rowId;
            if (const std::optional<core::EntryInserter::Utf8Texts> kept =
                    broughtInRows_ ? broughtInRows_->find(rowId) : std::nullopt)
                return sameAsKept(*kept, views, exact);
            return inserter_.storedRowEquals(rowId, views, exact);
        });
        // An entry's twins are either all stored before the import or all brought in by it: one stored before
        // would have kept the first of the import's from coming in.
        const bool repeat = known && broughtIn(twin);
        if (known && !repeat) {
            ++counts.skipped;
            return true;
        }
        if (repeat) {
            ++counts.repeated;
            if (!keepRepeats_)
                return true;
        }
        const bool stored = inserter_.insert(views, entry.exact); // the buffers stay as they are until it is done
        resultCode_ = inserter_.resultCode();
        if (!stored)
            return false;
        const std::int64_t rowId = database_.lastInsertRowId();
        if (rowId <= lastStoredRowId_)
            broughtInBelow_.insert(rowId);
        if (!repeat) { // one of the import's twins in the index is enough to know the others
            index_.add(hash, rowId);
            if (broughtInRows_ && allText)
                broughtInRows_->keep(rowId, views);
        }
        list(views, allText, rowId);
        ++counts.added;
        return true;
    }

    // Whether the listing was told of every row so far.
    bool listedEveryRow() const { return listing_ != nullptr; }

    int resultCode() const { return resultCode_; }
    qint64 storedCount() const { return storedCount_; }

private:
    // What EntryInserter::storedRowEquals answers for a row kept as its texts: a text or number of the entry reads
    // as such a row's text (checked by bytes), a NULL or a blob never does.
    static bool sameAsKept(const core::EntryInserter::Utf8Texts& kept, const core::EntryInserter::Utf8Texts& views,
                           const std::vector<core::ExactValue>* exact) {
        if (exact)
            for (const core::ExactValue& value : *exact)
                if (value.value.type == core::StoredValue::Type::Null ||
                    value.value.type == core::StoredValue::Type::Blob)
                    return false;
        return kept == views;
    }

    // Whether a stored row came in with this import. New rows get rowids above the stored ones, except in a table
    // whose rowids ran out: those few are remembered.
    bool broughtIn(std::int64_t rowId) const { return rowId > lastStoredRowId_ || broughtInBelow_.contains(rowId); }

    // The six texts as UTF-8 in one buffer that is reused from entry to entry: a million-entry import then makes
    // no allocation of its own per entry.
    core::EntryInserter::Utf8Texts encode(const core::Entry& entry) {
        qsizetype most = 0;
        for (std::size_t i = 0; i < core::kEntryTextCount; ++i)
            most += core::entryText(entry, i).size() * 3; // UTF-8 needs at most three bytes a UTF-16 unit
        if (utf8_.size() < most)
            utf8_.resize(most);
        std::array<qsizetype, 7> ends{};
        char* out = utf8_.data();
        for (std::size_t i = 0; i < core::kEntryTextCount; ++i) {
            out = encoder_.appendToBuffer(out, core::entryText(entry, i));
            ends[i + 1] = out - utf8_.data();
        }
        core::EntryInserter::Utf8Texts views;
        for (std::size_t i = 0; i < views.size(); ++i)
            views[i] = QByteArrayView(utf8_.constData() + ends[i], ends[i + 1] - ends[i]);
        return views;
    }

    // The columns with an exact value (NULL, a number, a blob, bytes that are not UTF-8, from the tool's CSV or
    // JSON) are compared and listed as SQLite's UTF-8 of that value, as a stored row is. True when every one of
    // them is a text.
    bool takeExactValues(const core::Entry& entry, core::EntryInserter::Utf8Texts& views) {
        bool allText = true;
        for (const core::ExactValue& exact : entry.exact) {
            const core::StoredValue& value = exact.value;
            allText = allText && value.type == core::StoredValue::Type::Text;
            const bool bytes =
                value.type == core::StoredValue::Type::Text || value.type == core::StoredValue::Type::Blob;
            exactTexts_[exact.column] = bytes ? value.bytes : inserter_.textOf(value);
            views[exact.column] = value.type == core::StoredValue::Type::Null
                                      ? QByteArrayView()
                                      : QByteArrayView(exactTexts_[exact.column]);
        }
        return allText;
    }

    // Texts are compared as SQLite's UTF-8 of each column, numbers stored by another program as their text.
    bool indexStoredEntries() {
        core::Statement rows = core::readEntries(database_);
        while (rows.step()) {
            bool allText = true;
            if (listing_) // asked before the texts are read: reading a number as text converts it
                for (std::size_t i = 0; i < core::kEntryTextCount; ++i)
                    allText = allText && rows.isText(core::kFirstTextColumn + int(i));
            core::EntryInserter::Utf8Texts views;
            for (std::size_t i = 0; i < views.size(); ++i)
                views[i] = rows.utf8(core::kFirstTextColumn + int(i));
            const std::int64_t rowId = rows.int64(core::kRowIdColumn);
            lastStoredRowId_ = std::max(lastStoredRowId_, rowId);
            index_.add(hashEntry(views), rowId);
            list(views, allText, rowId);
            ++storedCount_;
        }
        resultCode_ = rows.isValid() ? rows.resultCode() : database_.resultCode();
        return rows.finished();
    }

    // Rows come in the order the all-entries query lists them only while each rowid is larger than the last.
    void list(const core::EntryInserter::Utf8Texts& views, bool allText, std::int64_t rowId) {
        if (!listing_)
            return;
        if (rowId <= lastListedRowId_ || !listing_->listRow(views, allText))
            listing_ = nullptr;
        lastListedRowId_ = rowId;
    }

    core::Database& database_;
    ImportListing* listing_ = nullptr;
    std::int64_t lastListedRowId_ = std::numeric_limits<std::int64_t>::min();
    QStringEncoder encoder_{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
    QByteArray utf8_;
    std::array<QByteArray, core::kEntryTextCount> exactTexts_; // the texts of exact values, by column
    core::EntryInserter inserter_;
    EntryIndex index_;
    const bool keepRepeats_;
    std::int64_t lastStoredRowId_ = 0; // rowids start at 1
    std::unordered_set<std::int64_t> broughtInBelow_;
    std::optional<BroughtInRows> broughtInRows_;
    int resultCode_ = 0; // no failure yet
    qint64 storedCount_ = 0;
};

// What went wrong with one file; ok when it was read completely.
struct FileOutcome {
    bool ok = false;
    bool cancelled = false;
    QString error;
    bool aboutCollection = false;
};

FileOutcome refused(const QString& error, bool aboutCollection = false) {
    return {false, false, error, aboutCollection};
}

// Reads one file into the open transaction.
FileOutcome importFile(const QString& path, const ImportRequest& request, Importer& importer, core::Database& database,
                       const QString& databasePath, const ImportProgress& progress, FileCounts& counts) {
    // Between the pieces of the read the caller may paint (and cancel), counting no entry yet.
    const PaletteFile file = readPaletteFile(
        path, request.source, [&] { return !progress || progress(path, counts.read); }, request.keptFiles);
    if (file.cancelled)
        return {false, true, QString(), false};
    if (!file.error.isEmpty())
        return refused(file.error);
    const QByteArrayView bytes = file.bytes;
    const std::optional<palette::Format> format = request.format ? request.format : palette::detectFormat(bytes, path);
    if (!format)
        return refused(QStringLiteral("%1: das Format ist unbekannt (%2).")
                           .arg(shownPaletteFile(path), palette::formatNames(palette::Which::All)));
    palette::ImportOptions options = request.options;
    options.fallbackPalette =
        isStandardInput(path) ? QStringLiteral("Standardeingabe") : QFileInfo(path).completeBaseName();

    counts.path = path;
    counts.format = *format;
    const bool exactFile = palette::formatInfo(*format).keepsAllTexts;
    bool failed = false;
    bool cancelled = false;
    QString overlong;
    const palette::ReadResult result = palette::readPalette(*format, bytes, options, [&](core::Entry&& entry) {
        ++counts.read;
        if (progress && !progress(path, counts.read)) {
            cancelled = true;
            return false;
        }
        // What an import stores, an export writes: a text longer than the writers write is refused here.
        if (const std::optional<std::size_t> column = palette::overlongText(entry)) {
            overlong = palette::overlongTextMessage(counts.read, entry, *column, QStringLiteral("übernommen"));
            return false;
        }
        failed = !importer.add(entry, exactFile, counts);
        return !failed;
    });
    if (cancelled)
        return {false, true, QString(), false};
    if (!overlong.isEmpty())
        return refused(QStringLiteral("%1: %2").arg(shownPaletteFile(path), overlong));
    if (failed)
        return refused(failureText(importer.resultCode(), database.errorMessage(), databasePath), true);
    if (!result.ok) // the reader's message names the line or byte offset itself
        return refused(QStringLiteral("%1: %2").arg(shownPaletteFile(path), result.error));
    counts.warnings = readWarnings(path, result);
    counts.converted = result.converted;
    counts.outsideSrgb = result.outsideSrgb;
    return {true, false, QString(), false};
}

} // namespace

QStringList readWarnings(const QString& path, const palette::ReadResult& result) {
    QStringList warnings;
    for (const QString& warning : result.warnings)
        warnings << QStringLiteral("%1: %2").arg(shownPaletteFile(path), warning);
    // A reader that knows why it found nothing says so itself; for the others the bare fact is reported.
    if (result.ok && result.entries == 0 && result.warnings.isEmpty())
        warnings << QStringLiteral("%1: keine Farbe gefunden").arg(shownPaletteFile(path));
    return warnings;
}

namespace {

// One import of the request's files in one transaction, all or nothing.
ImportResult importOnce(core::Database& database, const QString& databasePath, const ImportRequest& request,
                        const ImportProgress& progress) {
    ImportResult total;
    // One transaction for all files: any error rolls everything back. The write lock is taken at once, so a
    // second writer is noticed before any work is done. A dry run does the same work and rolls back, so its
    // counts are exactly those of the real import.
    if (!database.beginImmediate()) {
        total.failure = ImportFailure::Start;
        total.error = failureText(database, databasePath);
        return total;
    }
    Importer importer(database, request.keepRepeats);
    if (!importer.prepare(request.dryRun ? nullptr : request.listing)) {
        total.failure = ImportFailure::Start;
        total.error = failureText(importer.resultCode(), database.errorMessage(), databasePath);
        database.rollback();
        return total;
    }
    total.storedBefore = importer.storedCount();
    for (const QString& path : request.files) {
        FileCounts counts;
        const FileOutcome outcome = importFile(path, request, importer, database, databasePath, progress, counts);
        if (!outcome.ok) {
            database.rollback();
            total.failure = outcome.cancelled ? ImportFailure::Cancelled : ImportFailure::File;
            total.error = outcome.error;
            if (!outcome.aboutCollection)
                total.failedFile = path;
            return total;
        }
        total.read += counts.read;
        total.added += counts.added;
        total.skipped += counts.skipped;
        total.repeated += counts.repeated;
        total.converted += counts.converted;
        total.files.push_back(std::move(counts));
    }
    if (total.read == 0) {
        database.rollback();
        total.failure = ImportFailure::NoColour;
        total.error = QStringLiteral("Keine der Dateien enthielt eine Farbe; nichts wurde übernommen.");
        return total;
    }
    if (request.dryRun) {
        database.rollback();
        total.ok = true;
        return total;
    }
    if (!database.commitWhile(request.whileCommitting, kCommitCallIntervalMs)) {
        total.failure = ImportFailure::Commit;
        total.error = failureText(database, databasePath);
        database.rollback();
        return total;
    }
    total.ok = true;
    total.listed = importer.listedEveryRow();
    return total;
}

} // namespace

ImportResult importFiles(core::Database& database, const QString& databasePath, const ImportRequest& request,
                         const ImportProgress& progress) {
    if (!request.skipRefusedFiles)
        return importOnce(database, databasePath, request, progress);
    // Each refusal rolls the import back; it starts again without the refused file, so what is stored is exactly
    // what an import of the other files alone stores.
    ImportRequest without = request;
    std::vector<RefusedFile> refused;
    for (;;) {
        ImportResult result = importOnce(database, databasePath, without, progress);
        const bool fileRefused = result.failure == ImportFailure::File && !result.failedFile.isEmpty();
        if (fileRefused) {
            refused.push_back({result.failedFile, result.error});
            without.files.removeAt(without.files.indexOf(result.failedFile));
            // The listing was told of the rows rolled back; the window reads the collection instead.
            without.listing = nullptr;
        }
        if (!fileRefused || without.files.isEmpty()) {
            result.refused = std::move(refused);
            return result;
        }
    }
}

} // namespace exchange
