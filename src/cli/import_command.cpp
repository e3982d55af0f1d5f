/*
 * Imports colours from palette files into a collection. The options that shape entries, and
 * --format, are read and validated before the collection is opened read-write, so a usage error
 * leaves the file untouched. The exchange engine then reads the named files, calling back as
 * entries come so that a progress line per file can advance. Afterwards each file's warnings and
 * counts are printed, then the refused files, then either the error or a summary, worded for a
 * trial run when --dry-run is given.
 */
#include "cli/collection_file.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/progress.h"
#include "cli/tool_output.h"
#include "exchange/import_engine.h"
#include "exchange/palette_file.h"
#include "palette/formats.h"
#include "palette/picture_format.h"

#include <QFileInfo>
#include <optional>

namespace cli {
namespace {

// At least one file is required, and any number is accepted.
const CommandUsage kImport{
    QStringLiteral("import"),
    QStringLiteral("import DATEI... [--db DATEI] [--format FORMAT] [--kategorie TEXT] [--palette TEXT] [--tripel] "
                   "[--farben N] [--doppelte-behalten] [--ohne-fehlerhafte] [--dry-run]"),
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
            "Alles oder nichts: bei einem Fehler wird nichts geschrieben (außer mit --ohne-fehlerhafte). Einträge, "
            "die es\n"
            "mit allen sechs Texten schon gibt, werden übersprungen und gezählt, ebenso Farben, die in den Dateien "
            "doppelt\n"
            "vorkommen (außer mit --doppelte-behalten). Leerzeichen am Anfang und Ende der Texte fallen weg wie im\n"
            "Eingabefenster; Einträge, die eine Datei von Tessora vollständig trägt, bleiben unverändert."),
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
     QCommandLineOption(QStringLiteral("doppelte-behalten"),
                        QStringLiteral("Übernimmt auch Farben, die in den Dateien doppelt vorkommen, so dass jede "
                                       "Palette ihre Größe und Reihenfolge behält (Vorgabe: doppelte überspringen).")),
     QCommandLineOption(QStringLiteral("ohne-fehlerhafte"),
                        QStringLiteral("Übernimmt die übrigen Dateien, wenn eine abgewiesen wird, statt gar nichts; "
                                       "jede abgewiesene Datei wird mit ihrem Grund genannt.")),
     QCommandLineOption(QStringLiteral("dry-run"), QStringLiteral("Zählt nur, was geschähe; schreibt nichts."))},
    1,
    -1,
};

// What became of the entries that were not new: "224 doppelte in den Dateien und 0 schon vorhandene übersprungen",
// or with the repeats kept "224 davon doppelt in den Dateien, 0 schon vorhandene übersprungen".
QString notNewText(const exchange::ImportResult& result, bool keepRepeats) {
    // repeated and skipped are the totals of the whole run, not of one file.
    return (keepRepeats ? QStringLiteral("%1 davon doppelt in den Dateien, %2 schon vorhandene übersprungen")
                        : QStringLiteral("%1 doppelte in den Dateien und %2 schon vorhandene übersprungen"))
        .arg(result.repeated)
        .arg(result.skipped);
}

// "1 Farbe", "3 Farben".
QString coloursText(qint64 count) {
    // Only 1 takes the singular; 0 reads "0 Farben".
    return count == 1 ? QStringLiteral("1 Farbe") : QStringLiteral("%1 Farben").arg(count);
}

// What the reader had to change about the colours: the counts after a file's figures, each only when not 0.
QString changedColoursText(const exchange::FileCounts& counts) {
    // The text starts empty, so a file with nothing converted or fitted adds nothing to its report
    // line.
    QString text;
    if (counts.converted > 0)
        text += QStringLiteral(", %1 aus CMYK, Lab oder Grau umgerechnet").arg(coloursText(counts.converted));
    if (counts.outsideSrgb > 0)
        text += QStringLiteral(", %1 von außerhalb sRGB eingepasst").arg(coloursText(counts.outsideSrgb));
    return text;
}

// The report of one file read completely, after its warnings.
void printFileReport(const exchange::FileCounts& counts, bool keepRepeats) {
    for (const QString& warning : counts.warnings)
        printWarning(warning);
    // Repeats are told apart from entries the collection held before: a palette that repeats colours gives
    // repeats even in an empty collection.
    const QString newText =
        keepRepeats ? QStringLiteral("%1 neu (%2 davon doppelt in den Dateien)").arg(counts.added).arg(counts.repeated)
                    : QStringLiteral("%1 neu, %2 doppelt in den Dateien").arg(counts.added).arg(counts.repeated);
    // The fields are the path with its format, the number read, the new-and-repeat text, the
    // number already present, then the changed-colour tail, which brings its own leading comma.
    printReport(QStringLiteral("%1 (%2): %3 gelesen, %4, %5 schon vorhanden%6")
                    .arg(exchange::shownPaletteFile(counts.path), palette::formatName(counts.format))
                    .arg(counts.read)
                    .arg(newText)
                    .arg(counts.skipped)
                    .arg(changedColoursText(counts)));
}

// The options that shape the entries (--kategorie, --palette, --tripel, --farben) and --format; nothing after the
// usage error.
struct ReadingOptions {
    // The import options as passed to the engine, with default values for any option left out.
    palette::ImportOptions options;
    // Empty when --format is not given, so that each file's format is detected.
    std::optional<palette::Format> forced;
};

// Returns nothing, after printing the reason, when --farben or --format is unusable; the category
// and palette texts are taken as given, an empty value included.
std::optional<ReadingOptions> readingOptions(const QCommandLineParser& parser) {
    ReadingOptions reading;
    palette::ImportOptions& options = reading.options;
    if (parser.isSet(QStringLiteral("kategorie")))
        options.category = parser.value(QStringLiteral("kategorie"));
    if (parser.isSet(QStringLiteral("palette")))
        options.palette = parser.value(QStringLiteral("palette"));
    // --tripel is a flag, so it is set to false when absent rather than left at its default.
    options.tripel = parser.isSet(QStringLiteral("tripel"));
    if (parser.isSet(QStringLiteral("farben"))) {
        bool number = false;
        const QString text = parser.value(QStringLiteral("farben"));
        // toInt sets number to false for text like "abc" or "3.5"; together with the range test,
        // "0" and any value above the maximum are refused too.
        options.pictureColours = text.toInt(&number);
        if (!number || options.pictureColours < 1 || options.pictureColours > palette::kMaxPictureColours) {
            printError(QStringLiteral("--farben braucht eine ganze Zahl von 1 bis %1, nicht „%2“.")
                           .arg(palette::kMaxPictureColours)
                           .arg(text));
            return std::nullopt;
        }
    }
    if (parser.isSet(QStringLiteral("format"))) {
        // An unknown name leaves forced empty, which is then told apart from --format not being
        // given at all.
        reading.forced = palette::formatFromName(parser.value(QStringLiteral("format")));
        if (!reading.forced) {
            printError(QStringLiteral("Das Format „%1“ gibt es nicht (%2).")
                           .arg(parser.value(QStringLiteral("format")), palette::formatNames(palette::Which::All)));
            return std::nullopt;
        }
    }
    return reading;
}

// The import with a count on the terminal for each file in turn.
exchange::ImportResult importWithProgress(core::Database& database, const QString& databasePath,
                                          const exchange::ImportRequest& request) {
    // The progress line is made lazily, so a file that yields no entry shows none.
    std::optional<Progress> progress;
    QString progressFile;
    return exchange::importFiles(database, databasePath, request, [&](const QString& file, qint64 entriesInFile) {
        if (entriesInFile == 0)
            return true; // a piece of the file read; no entry yet
        // A new file ends the previous progress line before the next one is emplaced, so only one
        // exists at a time.
        if (!progress || file != progressFile) {
            progress.reset();
            progress.emplace(QStringLiteral("Import %1").arg(QFileInfo(file).fileName()));
            progressFile = file;
        }
        progress->advance();
        // Every call returns true.
        return true;
    });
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
    const std::optional<ReadingOptions> reading = readingOptions(parser);
    if (!reading)
        return kWrongUsage;
    // The collection is opened for writing even for a trial run.
    std::optional<core::Database> database = openCollection(databasePath, core::Database::OpenMode::ReadWrite);
    if (!database)
        return kFailed;
    const bool dryRun = parser.isSet(QStringLiteral("dry-run"));
    // The positional arguments are the files, in the order given.
    exchange::ImportRequest request{parser.positionalArguments(), reading->forced, reading->options, dryRun};
    request.keepRepeats = parser.isSet(QStringLiteral("doppelte-behalten"));
    request.skipRefusedFiles = parser.isSet(QStringLiteral("ohne-fehlerhafte"));
    const exchange::ImportResult result = importWithProgress(*database, databasePath, request);
    // File reports are printed after the import has finished, in the order the result lists them,
    // so one file's warnings and counts stay together.
    for (const exchange::FileCounts& counts : result.files)
        printFileReport(counts, request.keepRepeats);
    // Refused files are listed before the outcome, whether the run went on without them or failed.
    for (const exchange::RefusedFile& refused : result.refused)
        printWarning(QStringLiteral("nicht übernommen: %1").arg(refused.error));
    if (!result.ok) {
        printError(result.error);
        // Only a failing file or a failing commit adds the sentence that nothing was taken over;
        // other failures get just their error.
        if (result.failure == exchange::ImportFailure::File || result.failure == exchange::ImportFailure::Commit)
            printError(QStringLiteral("Nichts wurde übernommen."));
        // Any failure exits with kFailed only after the per-file reports, so what was read is
        // still shown.
        return kFailed;
    }
    if (dryRun) {
        // "würde" is used only for exactly one entry.
        printReport(QStringLiteral("Probelauf mit %1: %2 %3 übernommen, %4; nichts geschrieben.")
                        .arg(shownPath(databasePath), entryCount(result.added),
                             result.added == 1 ? QStringLiteral("würde") : QStringLiteral("würden"),
                             notNewText(result, request.keepRepeats)));
        return kDone;
    }
    // Only the real run reaches this summary, which ends with the collection's path; a trial run
    // has returned before it.
    printReport(QStringLiteral("%1 übernommen, %2; Sammlung %3.")
                    .arg(entryCount(result.added), notNewText(result, request.keepRepeats), shownPath(databasePath)));
    return kDone;
}

} // namespace cli
