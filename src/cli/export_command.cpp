/*
 * Exports collection entries as a palette file. The command line yields a format, a target and a
 * filter condition. The format and the target are vetted before the collection is opened
 * read-only. The exchange engine then writes the selected entries, printing warnings and advancing
 * a progress count on each callback. An empty selection is a warning with exit code kDone, a
 * failed write prints its error and returns kFailed, and a written file gets a summary whose
 * stream depends on where the palette went.
 */
#include "cli/collection_file.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/progress.h"
#include "cli/tool_output.h"
#include "core/entry_statements.h"
#include "core/statements.h"
#include "exchange/export_engine.h"
#include "exchange/export_output.h"
#include "exchange/export_selection.h"
#include "exchange/export_target.h"
#include "palette/formats.h"

namespace cli {
namespace {

// The synopsis lists the writable formats separated by "|", taken from the format table when this
// constant is built.
const CommandUsage kExport{
    QStringLiteral("export"),
    QStringLiteral("export [--db DATEI] [--format %1] [--kategorie TEXT] [--palette TEXT] [--suche BEGRIFF] "
                   "[-o DATEI|-]")
        .arg(palette::formatNames(palette::Which::Writable, QStringLiteral("|"), QStringLiteral("|"))),
    QStringLiteral("Schreibt Einträge der Sammlung als Palettendatei."),
    QStringLiteral(
        "Das Format kommt aus --format oder der Endung der Ausgabedatei; ohne -o (oder mit -o -) geht die Ausgabe\n"
        "auf die Standardausgabe. Kategorie, Palette und Suche wählen aus wie in Tessora („%“ steht für beliebig\n"
        "viele Zeichen, „_“ für eines). JSON und CSV geben jeden Eintrag Zeichen für Zeichen wieder; die anderen\n"
        "Formate schreiben je Eintrag drei Farben „Name (1)“ bis „Name (3)“, einen Eintrag aus drei gleichen Farben\n"
        "(etwa eine importierte) als eine Farbe „Name“. Wo ein Programm Farben an ihrem Namen unterscheidet (KPL,\n"
        "SOC, Scribus, ASE, CSS, SCSS), bekommt ein Eintrag, dessen Namen schon vergeben sind, eine Nummer\n"
        "(„Name 2“). Eine Farbe, die kein sauberes „r,g,b“ ist, wird dort so geschrieben, wie Tessora sie malt, mit\n"
        "einer Warnung je Eintrag. Die Palette heißt in der Datei wie --palette, sonst wie die Palette, die alle\n"
        "geschriebenen Einträge teilen, sonst wie die Sammlung (ohne Endung).\n"
        "Eine bestehende Datei wird erst ersetzt, wenn die neue ganz geschrieben ist. Passt kein Eintrag zur\n"
        "Auswahl, wird keine Datei geschrieben, nur gewarnt; die Standardausgabe bekommt dann eine leere Palette.\n"
        "Nie geschrieben wird über die Sammlung, über die Dateien -journal, -wal und -shm neben ihr oder neben\n"
        "einer anderen SQLite-Datenbank und über eine Datei, die als SQLite-Datenbank, WAL oder Journal beginnt,\n"
        "auch nicht über die Standardausgabe; ein Verweis auf eine Datei, die es nicht gibt, wird nicht benutzt.\n"
        "CSV: ein Text, der mit =, +, -, @, Tabulator, Wagenrücklauf oder ' beginnt, bekommt ein ' vorangestellt,\n"
        "damit keine Tabellenkalkulation ihn ausführt; der Import nimmt es wieder ab."),
    {databaseOption(),
     QCommandLineOption(QStringLiteral("format"), palette::formatNames(palette::Which::Writable) + u'.',
                        QStringLiteral("FORMAT")),
     QCommandLineOption(QStringLiteral("kategorie"), QStringLiteral("Nur Einträge dieser Kategorie."),
                        QStringLiteral("TEXT")),
     QCommandLineOption(QStringLiteral("palette"), QStringLiteral("Nur Einträge dieser Palette."),
                        QStringLiteral("TEXT")),
     QCommandLineOption(QStringLiteral("suche"),
                        QStringLiteral("Nur Einträge, die den Begriff in einer Spalte enthalten."),
                        QStringLiteral("BEGRIFF")),
     QCommandLineOption(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                        QStringLiteral("Die Ausgabedatei, oder - für die Standardausgabe."), QStringLiteral("DATEI"))},
    0,
    0,
};

// The condition shared by the count and the query: the program's own filter and search conditions.
core::Sql conditionOf(const QCommandLineParser& parser) {
    // An unset option becomes nullopt, so an option given with an empty text is passed on as an
    // empty text, distinct from one left out.
    const auto optionValue = [&parser](const QString& name) {
        return parser.isSet(name) ? std::optional<QString>(parser.value(name)) : std::nullopt;
    };
    return core::entryCondition(optionValue(QStringLiteral("kategorie")), optionValue(QStringLiteral("palette")),
                                optionValue(QStringLiteral("suche")));
}

// --format wins over the output's name. Standard output has no name to go by, so without --format
// no format is found there.
std::optional<palette::Format> chosenFormat(const QCommandLineParser& parser, const QString& output) {
    if (parser.isSet(QStringLiteral("format")))
        return palette::formatFromName(parser.value(QStringLiteral("format")));
    if (exchange::isStandardOutput(output))
        return std::nullopt;
    return palette::exportFormat(output);
}

// The chosen format when it exists and can be written; otherwise the reason is printed and nothing returned.
std::optional<palette::Format> writableFormat(const QCommandLineParser& parser, const QString& output) {
    // The writable names are built once here because both refusal messages list them.
    const std::optional<palette::Format> format = chosenFormat(parser, output);
    const QString writable = palette::formatNames(palette::Which::Writable);
    // The message tells an unknown --format name apart from no format at all.
    if (!format) {
        printError(parser.isSet(QStringLiteral("format"))
                       ? QStringLiteral("Das Format „%1“ gibt es nicht (%2).")
                             .arg(parser.value(QStringLiteral("format")), writable)
                       : QStringLiteral("Welches Format? --format angeben (%1).").arg(writable));
        return std::nullopt;
    }
    // A format that exists but can only be read is refused separately, with its name.
    if (!palette::formatInfo(*format).write) {
        printError(QStringLiteral("Das Format „%1“ wird nur gelesen, nicht geschrieben (schreiben lässt sich %2).")
                       .arg(palette::formatName(*format), writable));
        return std::nullopt;
    }
    return format;
}

// With the palette itself on standard output, the summary goes to standard error and leaves the data clean; so it
// does for any other stream, which may be standard output under another name (/dev/stdout).
void reportWritten(qint64 written, palette::Format format, const QString& databasePath,
                   const exchange::ExportTarget& target) {
    // On standard output the summary names no target; for any other target it adds " nach " and
    // the path.
    const QString summary =
        QStringLiteral("%1 aus %2 als %3 geschrieben%4.")
            .arg(entryCount(written), shownPath(databasePath))
            .arg(palette::formatName(format))
            .arg(target.toStandardOutput() ? QString() : QStringLiteral(" nach ") + shownPath(target.output()));
    if (target.isStream())
        printNote(summary);
    else
        printReport(summary);
}

} // namespace

const CommandUsage& exportUsage() {
    return kExport;
}

int runExport(const QStringList& arguments) {
    QCommandLineParser parser;
    if (const auto answered = parseCommandLine(parser, kExport, arguments))
        return *answered;
    const QString databasePath = collectionPath(parser);
    // The target is built before the format is chosen, because without --format the format comes
    // from the output's name.
    exchange::ExportTarget target(parser.value(QStringLiteral("o")));
    const std::optional<palette::Format> format = writableFormat(parser, target.output());
    // A missing or read-only format is treated as a wrong command line (kWrongUsage), and nothing
    // has been opened yet.
    if (!format)
        return kWrongUsage;
    // Standard output too: the shell may have opened it on the collection or another database ("1<> datei").
    if (const QString problem = exchange::exportTargetProblem(target.output(), databasePath); !problem.isEmpty()) {
        printError(problem);
        return kFailed;
    }
    // The collection is opened only after both checks, and read-only.
    std::optional<core::Database> database = openCollection(databasePath, core::Database::OpenMode::ReadOnly);
    if (!database)
        return kFailed;

    // The palette name starts unset and is filled only from --palette; otherwise choosing the name
    // is left to the engine.
    exchange::ExportRequest request{conditionOf(parser), *format, std::nullopt};
    if (parser.isSet(QStringLiteral("palette")))
        request.paletteName = parser.value(QStringLiteral("palette"));
    // One progress line labelled "Export" serves the whole run.
    Progress progress(QStringLiteral("Export"));
    const exchange::ExportResult result = exchange::exportEntries(
        *database, databasePath, request, target,
        [&progress](qint64) {
            progress.advance();
            return true;
        },
        [](const QString& warning) { printWarning(warning); });
    // An empty selection is tested before success or failure and ends with kDone. The last
    // argument tells whether any filter was given, judged by a non-empty condition text.
    if (result.emptySelection) {
        printWarning(exchange::emptySelectionText(target.output(), databasePath, !request.condition.text.isEmpty()));
        return kDone;
    }
    if (!result.ok) {
        printError(result.error);
        return kFailed;
    }
    reportWritten(result.written, *format, databasePath, target);
    return kDone;
}

} // namespace cli
