#include "app/palette_import.h"

#include "app/entry_list.h"
#include "app/exchange_collection.h"
#include "app/import_count.h"
#include "app/import_listing.h"
#include "app/undo_history.h"
#include "core/statements.h"
#include "exchange/collection_access.h"
#include "exchange/import_engine.h"
#include "exchange/shown_path.h"
#include "gui/action_feedback.h"
#include "gui/dialogs.h"
#include "gui/file_dialogs.h"
#include "gui/file_drop.h"
#include "gui/import_dialog.h"
#include "gui/progress_window.h"
#include "palette/formats.h"

#include <QFileInfo>

namespace app {
namespace {

const QString kTitle = QStringLiteral("Palette importieren");
const QString kAllPalettes = QStringLiteral("Alle Paletten");
const QString kCancel = QStringLiteral("Abbrechen");
// A message names this many warnings; the rest are counted.
constexpr int kShownWarnings = 5;

QStringList importFilters() {
    QStringList all;
    QStringList filters;
    for (const palette::FormatInfo& format : palette::formats()) {
        filters << gui::fileFilter(format.description, format.extensions);
        for (const QString& extension : format.extensions)
            if (!all.contains(extension))
                all << extension;
    }
    filters.prepend(gui::fileFilter(kAllPalettes, all));
    return filters;
}

// The categories the collection holds, for the dialog's choice; nothing when the read failed.
std::optional<QStringList> storedCategories(core::Database& database) {
    core::Statement query = database.prepare(core::categoryListQuery());
    QStringList categories;
    while (query.step())
        categories << query.text(0);
    if (!query.finished())
        return std::nullopt;
    return categories;
}

QString counted(qint64 count, const QString& one, const QString& many) {
    return count == 1 ? QStringLiteral("1 ") + one : QStringLiteral("%1 ").arg(count) + many;
}

// The repeats within the files, told apart from the entries the collection held before: "224 doppelt in den
// Dateien", or "224 doppelt in den Dateien (behalten)" when they are kept.
QString repeatsOf(const exchange::ImportResult& result, const gui::ImportChoice& choice) {
    return (choice.keepRepeats ? QStringLiteral("%1 doppelt in den Dateien (behalten)")
                               : QStringLiteral("%1 doppelt in den Dateien"))
        .arg(result.repeated);
}

exchange::ImportRequest requestFor(const QStringList& files, const gui::ImportChoice& choice, bool dryRun,
                                   exchange::KeptPaletteFiles& kept) {
    exchange::ImportRequest request;
    request.files = files;
    request.dryRun = dryRun;
    // The dialog's counts read the files; the import after OK takes the same bytes instead of reading them again.
    request.keptFiles = &kept;
    request.source = exchange::PaletteSource::RegularOnly; // the window never waits on a FIFO
    request.whileCommitting = &gui::paintNow;
    // The proposed category is the collection tool's own default: colours that come without a category get it,
    // and entries a file carries whole (the program's own CSV and JSON, and files with its marks) keep theirs, as
    // with tessora-db import. Any other category is the user's choice for every entry, as with --kategorie.
    if (!choice.category.isEmpty() && choice.category != palette::kDefaultCategory)
        request.options.category = choice.category;
    if (!choice.palette.isEmpty())
        request.options.palette = choice.palette;
    request.options.tripel = choice.tripel;
    request.keepRepeats = choice.keepRepeats;
    return request;
}

// What the import would do: a dry run with the same engine, so the counts are the real ones. Runs on the count's
// thread (ImportCount), on a connection of its own, and shows nothing itself.
QString summaryOf(const QStringList& files, const gui::ImportChoice& choice, exchange::KeptPaletteFiles& kept,
                  const exchange::ImportProgress& goOn) {
    exchange::OpenedCollection opened =
        exchange::openCollectionFile(collectionFilePath(), core::Database::OpenMode::ReadWrite);
    if (!opened.database)
        return QStringLiteral("Nicht möglich: %1").arg(opened.error);
    const exchange::ImportResult dry =
        exchange::importFiles(*opened.database, collectionFilePath(), requestFor(files, choice, true, kept), goOn);
    if (dry.failure == exchange::ImportFailure::Cancelled)
        return QString(); // a newer count takes its place
    if (!dry.ok)
        return QStringLiteral("Nicht möglich: %1").arg(dry.error);
    return QStringLiteral("%1 aus %2, %3, %4 schon vorhanden; %5 neu.")
        .arg(choice.tripel ? counted(dry.read, QStringLiteral("Eintrag"), QStringLiteral("Einträge"))
                           : counted(dry.read, QStringLiteral("Farbe"), QStringLiteral("Farben")),
             counted(qint64(files.size()), QStringLiteral("Datei"), QStringLiteral("Dateien")), repeatsOf(dry, choice))
        .arg(dry.skipped)
        .arg(dry.added);
}

QString warningsOf(const exchange::ImportResult& result) {
    QStringList warnings;
    for (const exchange::FileCounts& file : result.files)
        warnings << file.warnings;
    if (warnings.isEmpty())
        return QString();
    QString text = QStringLiteral("\n\nHinweise:\n") + warnings.mid(0, kShownWarnings).join(u'\n');
    if (warnings.size() > kShownWarnings)
        text += QStringLiteral("\n… und %1 weitere.").arg(warnings.size() - kShownWarnings);
    return text;
}

// The files an import left out, each with its reason.
QString refusedOf(const exchange::ImportResult& result) {
    if (result.refused.empty())
        return QString();
    QStringList reasons;
    for (const exchange::RefusedFile& file : result.refused)
        reasons << file.error;
    QString text = QStringLiteral("\n\nNicht übernommen:\n") + reasons.mid(0, kShownWarnings).join(u'\n');
    if (reasons.size() > kShownWarnings)
        text += QStringLiteral("\n… und %1 weitere.").arg(reasons.size() - kShownWarnings);
    return text;
}

QString reportOf(const exchange::ImportResult& result, const gui::ImportChoice& choice, qsizetype fileCount) {
    return QStringLiteral("%1 aus %2 übernommen; %3, %4 schon vorhanden und übersprungen.")
               .arg(exchange::entryCount(result.added),
                    counted(qint64(fileCount - qsizetype(result.refused.size())), QStringLiteral("Datei"),
                            QStringLiteral("Dateien")),
                    repeatsOf(result, choice))
               .arg(result.skipped) +
           refusedOf(result) + warningsOf(result);
}

// The import itself, with a progress window once it runs long; a cancel writes nothing.
exchange::ImportResult runImport(core::Database& database, const exchange::ImportRequest& request) {
    gui::ProgressWindow progress(kTitle, QStringLiteral("Farben gelesen:"), kCancel);
    qint64 done = 0;
    return exchange::importFiles(database, collectionFilePath(), request, [&](const QString&, qint64 inFile) {
        // 0: a piece of the file was read, which takes milliseconds
        return inFile ? progress.advance(++done) : progress.advanceSeldom(done);
    });
}

// The dialog's texts and the collection's categories; nothing after the message when the collection cannot be
// read. A collection another program keeps locked is named with its reason at once, after the busy timeout every
// connection waits, before the dialog asks anything.
std::optional<gui::ImportDialogSetup> dialogSetup() {
    gui::ImportDialogSetup setup;
    setup.texts = {kTitle,
                   QStringLiteral("Kategorie:"),
                   QStringLiteral("Palette:"),
                   QStringLiteral("wie in der Datei benannt"),
                   QStringLiteral("Je drei Farben ein Eintrag"),
                   QStringLiteral("Doppelte Farben behalten (Größe und Reihenfolge der Palette)"),
                   QStringLiteral("OK"),
                   kCancel};
    std::optional<core::Database> database = openCollectionFor(kTitle, core::Database::OpenMode::ReadWrite);
    if (!database)
        return std::nullopt;
    const std::optional<QStringList> categories = storedCategories(*database);
    if (!categories) {
        gui::showMessage(kTitle, exchange::failureText(*database, collectionFilePath()));
        return std::nullopt;
    }
    setup.categories = *categories;
    setup.initial.category = palette::kDefaultCategory;
    return setup;
}

// The import the user chose; after a refused file among several, the others if the user wants them. Nothing when
// the collection cannot be opened (the message said so).
std::optional<exchange::ImportResult> importChosen(const QStringList& files, const gui::ImportChoice& choice,
                                                   exchange::KeptPaletteFiles& kept, ImportListingDraft& listing) {
    std::optional<core::Database> database = openCollectionFor(kTitle, core::Database::OpenMode::ReadWrite);
    if (!database)
        return std::nullopt;
    exchange::ImportRequest request = requestFor(files, choice, false, kept);
    request.listing = &listing;
    exchange::ImportResult result = runImport(*database, request);
    if (result.failure == exchange::ImportFailure::File && !result.failedFile.isEmpty() && files.size() > 1 &&
        gui::askYesNo(kTitle, result.error + QStringLiteral("\n\nOhne die fehlerhaften Dateien importieren?"))) {
        request.skipRefusedFiles = true;
        request.listing = nullptr; // it was told of the rows the refusal rolled back: the list is read instead
        result = runImport(*database, request);
    }
    return result;
}

// The list with the new entries behind the report of what came in.
void showOutcome(const exchange::ImportResult& result, const gui::ImportChoice& choice, qsizetype files,
                 ImportListingDraft& listing) {
    if (result.failure == exchange::ImportFailure::Cancelled) {
        gui::showMessage(kTitle, QStringLiteral("Der Import wurde abgebrochen; nichts wurde übernommen."));
        return;
    }
    if (!result.ok) {
        gui::showMessage(kTitle, result.error + QStringLiteral("\nNichts wurde übernommen."));
        return;
    }
    const int firstNew = result.added > 0 ? int(result.storedBefore) : 0;
    if (listing.finish() && result.listed)
        showListedEntriesAndFilterItems(listing, firstNew);
    else
        showAllEntriesAndNewFilterItems(firstNew);
    // An import is no step of its own: "Rückgängig" would silently take back the change before it instead, so
    // the steps before it are forgotten, and the user is told.
    const bool stepsForgotten = result.added > 0 && clearHistory();
    gui::showMessage(kTitle, reportOf(result, choice, files) +
                                 (stepsForgotten ? QStringLiteral("\n\nDie Änderungen vor dem Import lassen sich nicht "
                                                                  "mehr rückgängig machen.")
                                                 : QString()));
}

} // namespace

void importPalettes(QStringList files) {
    if (files.isEmpty())
        files = gui::chooseFilesToOpen(kTitle, importFilters());
    if (files.isEmpty())
        return;
    std::optional<gui::ImportDialogSetup> setup = dialogSetup();
    if (!setup)
        return;
    exchange::KeptPaletteFiles kept;
    ImportCount count([&files, &kept](const gui::ImportChoice& choice, const exchange::ImportProgress& goOn) {
        return summaryOf(files, choice, kept, goOn);
    });
    setup->recount = [&count](const gui::ImportChoice& choice) {
        count.start(choice);
    };
    setup->summary = [&count] {
        return count.summary();
    };
    const std::optional<gui::ImportChoice> choice = gui::askImportChoice(*setup);
    count.stop(); // the import below takes what the count read; a count under way gives way at once
    if (!choice)
        return;
    ImportListingDraft listing; // what the list shows afterwards, gathered as the import reads and writes
    // The list reads the collection on its own connection, once the import's has gone.
    if (const std::optional<exchange::ImportResult> result = importChosen(files, *choice, kept, listing))
        showOutcome(*result, *choice, files.size(), listing);
}

void importDroppedFiles() {
    const QStringList files = gui::takeDroppedFiles();
    if (!files.isEmpty())
        importPalettes(files);
}

} // namespace app
