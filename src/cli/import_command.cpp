#include "cli/collection_file.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/entry_index.h"
#include "cli/progress.h"
#include "cli/read_warnings.h"
#include "cli/tool_output.h"
#include "core/entry_statements.h"
#include "palette/formats.h"
#include "palette/picture_format.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

namespace cli {
namespace {

const CommandUsage kImport{
    QStringLiteral("import"),
    QStringLiteral("import DATEI... [--db DATEI] [--format FORMAT] [--kategorie TEXT] [--palette TEXT] [--tripel] "
                   "[--farben N] [--dry-run]"),
    QStringLiteral("Übernimmt Farben aus Palettendateien in die Sammlung."),
    QStringLiteral("Formate (erkannt am Inhalt, sonst an der Endung; --format erzwingt eines):\n") +
        palette::formatTable() +
        QStringLiteral(
            "\nJede Farbe einer Palette wird ein Eintrag mit dreimal dieser Farbe; Palette ist der Name der Palette in "
            "der\n"
            "Datei (sonst der Dateiname), Kategorie „Import“. Farben ohne Namen heißen nach ihrem Wert (#RRGGBB).\n"
            "CMYK-, Lab- und Graufarben (ASE) werden nach sRGB umgerechnet.\n"
            "Ein Bild mit eigener Farbtabelle (PNG, BMP mit Palette) gibt deren benutzte Farben in ihrer Reihenfolge;\n"
            "jedes andere Bild seine --farben vorherrschenden Farben (ähnliche zusammengefasst), die häufigste "
            "zuerst.\n"
            "Alles oder nichts: bei einem Fehler wird nichts geschrieben. Einträge, die es mit allen sechs Texten "
            "schon\n"
            "gibt, werden übersprungen und gezählt."),
    {databaseOption(),
     QCommandLineOption(QStringLiteral("format"),
                        QStringLiteral("Liest jede Datei in diesem Format (%1), statt es zu erkennen.")
                            .arg(palette::formatNames(palette::Which::All)),
                        QStringLiteral("FORMAT")),
     QCommandLineOption(QStringLiteral("kategorie"), QStringLiteral("Kategorie aller neuen Einträge."),
                        QStringLiteral("TEXT")),
     QCommandLineOption(QStringLiteral("palette"), QStringLiteral("Palette aller neuen Einträge."),
                        QStringLiteral("TEXT")),
     QCommandLineOption(QStringLiteral("tripel"),
                        QStringLiteral("Je drei aufeinanderfolgende Farben ergeben einen Eintrag. Bleiben am Ende "
                                       "einer Datei eine oder zwei Farben übrig, werden sie ein Eintrag, dessen "
                                       "fehlende Farben die letzte wiederholen; eine Warnung nennt die Datei.")),
     QCommandLineOption(QStringLiteral("farben"),
                        QStringLiteral("Wie viele vorherrschende Farben ein Bild ergibt, 1 bis %1 (Vorgabe: %2).")
                            .arg(palette::kMaxPictureColours)
                            .arg(palette::ImportOptions{}.pictureColours),
                        QStringLiteral("N")),
     QCommandLineOption(QStringLiteral("dry-run"), QStringLiteral("Zählt nur, was geschähe; schreibt nichts."))},
    1,
    -1,
};

struct Counts {
    qint64 read = 0;
    qint64 added = 0;
    qint64 skipped = 0;
    qint64 converted = 0;
};

// The entries already stored, and each new one added unless all six of its texts are stored already.
class Importer {
public:
    // The insert and the look-up are prepared here, once for the whole import.
    explicit Importer(core::Database& database) : database_(database), inserter_(database) {}

    bool prepare() { return inserter_.isValid() && indexStoredEntries(); }

    // False when SQLite refused the row; resultCode() says why.
    bool add(const core::Entry& entry, Counts& counts) {
        const core::EntryInserter::Utf8Texts views = encode(entry);
        const std::uint64_t hash = hashEntry(views);
        if (index_.contains(hash, [&](std::int64_t rowId) { return inserter_.storedRowEquals(rowId, views); })) {
            ++counts.skipped;
            return true;
        }
        const bool stored = inserter_.insert(views); // the buffer stays as it is until the insert is done
        resultCode_ = inserter_.resultCode();
        if (!stored)
            return false;
        index_.add(hash, database_.lastInsertRowId());
        ++counts.added;
        return true;
    }

    int resultCode() const { return resultCode_; }

private:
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

    // Texts are compared as SQLite's UTF-8 of each column, numbers stored by another program as their text.
    bool indexStoredEntries() {
        core::Statement rows = core::readEntries(database_);
        while (rows.step()) {
            core::EntryInserter::Utf8Texts views;
            for (std::size_t i = 0; i < views.size(); ++i)
                views[i] = rows.utf8(core::kFirstTextColumn + int(i));
            index_.add(hashEntry(views), rows.int64(core::kRowIdColumn));
        }
        resultCode_ = rows.isValid() ? rows.resultCode() : database_.resultCode();
        return rows.finished();
    }

    core::Database& database_;
    QStringEncoder encoder_{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
    QByteArray utf8_;
    core::EntryInserter inserter_;
    EntryIndex index_;
    int resultCode_ = 0; // no failure yet
};

QByteArrayView mapWhole(QFile& file, QByteArray& fallback) {
    if (file.size() == 0)
        return {};
    if (uchar* mapped = file.map(0, file.size()))
        return {reinterpret_cast<const char*>(mapped), file.size()};
    // A file that cannot be mapped (a pipe, a special file) is read instead.
    fallback = file.readAll();
    return fallback;
}

// Reads one file into the open transaction. False after an error, which it has reported.
bool importFile(const QString& path, std::optional<palette::Format> forced, const palette::ImportOptions& baseOptions,
                Importer& importer, core::Database& database, const QString& databasePath, Counts& total) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        printError(QStringLiteral("%1 lässt sich nicht lesen: %2").arg(shownPath(path), file.errorString()));
        return false;
    }
    QByteArray fallback;
    const QByteArrayView bytes = mapWhole(file, fallback);
    const std::optional<palette::Format> format = forced ? forced : palette::detectFormat(bytes, path);
    if (!format) {
        printError(QStringLiteral("%1: das Format ist unbekannt (%2).")
                       .arg(shownPath(path), palette::formatNames(palette::Which::All)));
        return false;
    }
    palette::ImportOptions options = baseOptions;
    options.fallbackPalette = QFileInfo(path).completeBaseName();

    Counts counts;
    bool refused = false;
    Progress progress(QStringLiteral("Import %1").arg(QFileInfo(path).fileName()));
    const palette::ReadResult result = palette::readPalette(*format, bytes, options, [&](core::Entry&& entry) {
        ++counts.read;
        progress.advance();
        refused = !importer.add(entry, counts);
        return !refused;
    });
    if (refused) {
        printError(failureText(importer.resultCode(), database.errorMessage(), databasePath));
        return false;
    }
    if (!result.ok) {
        // The reader's message names the line or byte offset itself.
        printError(QStringLiteral("%1: %2").arg(shownPath(path), result.error));
        return false;
    }
    printReadWarnings(path, result);
    counts.converted = result.converted;
    printReport(QStringLiteral("%1 (%2): %3 gelesen, %4 neu, %5 schon vorhanden%6")
                    .arg(shownPath(path), palette::formatName(*format))
                    .arg(counts.read)
                    .arg(counts.added)
                    .arg(counts.skipped)
                    .arg(counts.converted > 0
                             ? QStringLiteral(", %1 aus CMYK, Lab oder Grau umgerechnet")
                                   .arg(counts.converted == 1 ? QStringLiteral("1 Farbe")
                                                              : QStringLiteral("%1 Farben").arg(counts.converted))
                             : QString()));
    total.read += counts.read;
    total.added += counts.added;
    total.skipped += counts.skipped;
    total.converted += counts.converted;
    return true;
}

} // namespace

const CommandUsage& importUsage() {
    return kImport;
}

int runImport(const QStringList& arguments) {
    QCommandLineParser parser;
    if (const auto answered = parseCommandLine(parser, kImport, arguments))
        return *answered;
    const QString databasePath = collectionPath(parser);
    const bool dryRun = parser.isSet(QStringLiteral("dry-run"));
    palette::ImportOptions options;
    if (parser.isSet(QStringLiteral("kategorie")))
        options.category = parser.value(QStringLiteral("kategorie"));
    if (parser.isSet(QStringLiteral("palette")))
        options.palette = parser.value(QStringLiteral("palette"));
    options.tripel = parser.isSet(QStringLiteral("tripel"));
    if (parser.isSet(QStringLiteral("farben"))) {
        bool number = false;
        const QString text = parser.value(QStringLiteral("farben"));
        options.pictureColours = text.toInt(&number);
        if (!number || options.pictureColours < 1 || options.pictureColours > palette::kMaxPictureColours) {
            printError(QStringLiteral("--farben braucht eine ganze Zahl von 1 bis %1, nicht „%2“.")
                           .arg(palette::kMaxPictureColours)
                           .arg(text));
            return kWrongUsage;
        }
    }
    std::optional<palette::Format> forced;
    if (parser.isSet(QStringLiteral("format"))) {
        forced = palette::formatFromName(parser.value(QStringLiteral("format")));
        if (!forced) {
            printError(QStringLiteral("Das Format „%1“ gibt es nicht (%2).")
                           .arg(parser.value(QStringLiteral("format")), palette::formatNames(palette::Which::All)));
            return kWrongUsage;
        }
    }

    std::optional<core::Database> database = openCollection(databasePath, core::Database::OpenMode::ReadWrite);
    if (!database)
        return kFailed;
    // One transaction for all files: any error rolls everything back. The write lock is taken at once, so a
    // second writer is noticed before any work is done. A dry run does the same work and rolls back, so its
    // counts are exactly those of the real import.
    if (!database->beginImmediate()) {
        printError(failureText(*database, databasePath));
        return kFailed;
    }
    Importer importer(*database);
    if (!importer.prepare()) {
        printError(failureText(importer.resultCode(), database->errorMessage(), databasePath));
        return kFailed; // the connection's close rolls the transaction back
    }
    Counts total;
    for (const QString& path : parser.positionalArguments())
        if (!importFile(path, forced, options, importer, *database, databasePath, total)) {
            printError(QStringLiteral("Nichts wurde übernommen."));
            return kFailed;
        }
    if (total.read == 0) {
        printError(QStringLiteral("Keine der Dateien enthielt eine Farbe; nichts wurde übernommen."));
        return kFailed;
    }
    if (dryRun) {
        database->rollback();
        printReport(QStringLiteral("Probelauf mit %1: %2 %3 übernommen, %4 übersprungen; nichts geschrieben.")
                        .arg(shownPath(databasePath), entryCount(total.added),
                             total.added == 1 ? QStringLiteral("würde") : QStringLiteral("würden"))
                        .arg(total.skipped));
        return kDone;
    }
    if (!database->commit()) {
        printError(failureText(*database, databasePath));
        printError(QStringLiteral("Nichts wurde übernommen."));
        return kFailed;
    }
    printReport(QStringLiteral("%1 übernommen, %2 schon vorhandene übersprungen; Sammlung %3.")
                    .arg(entryCount(total.added))
                    .arg(total.skipped)
                    .arg(shownPath(databasePath)));
    return kDone;
}

} // namespace cli
