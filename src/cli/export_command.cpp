#include "cli/collection_file.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/export_selection.h"
#include "cli/export_target.h"
#include "cli/progress.h"
#include "cli/tool_output.h"
#include "core/entry_statements.h"
#include "core/notation.h"
#include "palette/formats.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace cli {
namespace {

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
        "Formate schreiben je Eintrag drei Farben „Name (1)“ bis „Name (3)“. Eine Farbe, die kein sauberes „r,g,b“\n"
        "ist, wird dort so geschrieben, wie Tessora sie malt, mit einer Warnung je Eintrag.\n"
        "Eine bestehende Datei wird erst ersetzt, wenn die neue ganz geschrieben ist. Passt kein Eintrag zur\n"
        "Auswahl, wird keine Datei geschrieben, nur gewarnt; die Standardausgabe bekommt dann eine leere Palette.\n"
        "Nie geschrieben wird über die Sammlung selbst, ihre Dateien -journal, -wal und -shm oder eine andere\n"
        "SQLite-Datenbank. CSV: ein Text, der mit =, +, -, @, Tabulator, Wagenrücklauf oder ' beginnt, bekommt\n"
        "ein ' vorangestellt, damit keine Tabellenkalkulation ihn ausführt; der Import nimmt es wieder ab."),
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
QString conditionOf(const QCommandLineParser& parser) {
    const auto optionValue = [&parser](const QString& name) {
        return parser.isSet(name) ? std::optional<QString>(parser.value(name)) : std::nullopt;
    };
    return core::entryCondition(optionValue(QStringLiteral("kategorie")), optionValue(QStringLiteral("palette")),
                                optionValue(QStringLiteral("suche")));
}

bool isStandardOutput(const QString& output) {
    return output.isEmpty() || output == u'-';
}

std::optional<palette::Format> chosenFormat(const QCommandLineParser& parser, const QString& output) {
    if (parser.isSet(QStringLiteral("format")))
        return palette::formatFromName(parser.value(QStringLiteral("format")));
    if (isStandardOutput(output))
        return std::nullopt;
    return palette::formatFromExtension(output);
}

// The chosen format when it exists and can be written; otherwise the reason is printed and nothing returned.
std::optional<palette::Format> writableFormat(const QCommandLineParser& parser, const QString& output) {
    const std::optional<palette::Format> format = chosenFormat(parser, output);
    const QString writable = palette::formatNames(palette::Which::Writable);
    if (!format) {
        printError(parser.isSet(QStringLiteral("format"))
                       ? QStringLiteral("Das Format „%1“ gibt es nicht (%2).")
                             .arg(parser.value(QStringLiteral("format")), writable)
                       : QStringLiteral("Welches Format? --format angeben (%1).").arg(writable));
        return std::nullopt;
    }
    if (!palette::formatInfo(*format).write) {
        printError(QStringLiteral("Das Format „%1“ wird nur gelesen, nicht geschrieben (schreiben lässt sich %2).")
                       .arg(palette::formatName(*format), writable));
        return std::nullopt;
    }
    return format;
}

// Where the export goes: standard output, or a file that replaces an existing one only when it is whole.
class ExportTarget {
public:
    explicit ExportTarget(const QString& output)
        : output_(output), toStandardOutput_(isStandardOutput(output)), file_(toStandardOutput_ ? QString() : output) {}

    const QString& output() const { return output_; }
    bool toStandardOutput() const { return toStandardOutput_; }

    // False after a failure, which it has reported.
    bool open() {
        const bool opened =
            toStandardOutput_ ? standardOutput_.open(stdout, QIODevice::WriteOnly) : file_.open(QIODevice::WriteOnly);
        if (!opened)
            printError(
                QStringLiteral("%1 lässt sich nicht schreiben: %2").arg(shownPath(output_), device().errorString()));
        return opened;
    }

    bool write(QByteArrayView bytes) { return device().write(bytes.data(), bytes.size()) == bytes.size(); }

    // Puts the written file in place of the old one, or flushes standard output. False after a failure (the
    // writer's own, when 'writeError' names one), which it has reported; an existing file then stays as it was.
    bool finish(const QString& writeError) {
        if (!writeError.isEmpty() || (!toStandardOutput_ && !file_.commit())) {
            printError(QStringLiteral("Schreiben nach %1 fehlgeschlagen: %2; eine vorhandene Datei bleibt unverändert.")
                           .arg(toStandardOutput_ ? QStringLiteral("die Standardausgabe") : shownPath(output_),
                                writeError.isEmpty() ? device().errorString() : writeError));
            return false;
        }
        if (toStandardOutput_)
            standardOutput_.flush();
        return true;
    }

private:
    QIODevice& device() { return toStandardOutput_ ? static_cast<QIODevice&>(standardOutput_) : file_; }

    QString output_;
    bool toStandardOutput_;
    QSaveFile file_;
    QFile standardOutput_;
};

// The options the writer starts with. The entry count (which ASE writes first) is read in the caller's
// transaction, so it matches the rows that follow.
palette::WriteOptions writeOptionsOf(const QCommandLineParser& parser, palette::Format format, core::Database& database,
                                     const QString& condition) {
    palette::WriteOptions options;
    if (parser.isSet(QStringLiteral("palette")))
        options.paletteName = parser.value(QStringLiteral("palette"));
    if (format == palette::Format::Ase)
        options.entryCount = core::countEntries(database, condition);
    return options;
}

// Formats that keep colours as colours can only write what the program paints for an odd colour text.
void warnAboutOddColours(const core::Entry& entry, qint64 rowId) {
    for (std::size_t i = 0; i < core::kColourCount; ++i) {
        if (core::isCleanColourText(entry.colours[i]))
            continue;
        printWarning(QStringLiteral("Eintrag %1 „%2“: Farbe %3 „%4“ ist kein sauberes r,g,b; geschrieben wird %5.")
                         .arg(rowId)
                         .arg(entry.name.left(60))
                         .arg(i + 1)
                         .arg(entry.colours[i].left(40), core::colourTextOf(core::colourInteger(entry.colours[i]))));
    }
}

// Every row through the writer, from the current one ('more': there is one) on, with the warnings its format calls
// for; the number of entries written.
qint64 writeEntries(core::Statement& rows, bool more, palette::Format format, palette::Writer& writer,
                    const palette::WriteOptions& options) {
    qint64 written = 0;
    Progress progress(QStringLiteral("Export"));
    writer.begin(options);
    core::Entry entry;
    for (; more; more = rows.step()) {
        core::readEntry(rows, entry);
        if (!palette::formatInfo(format).keepsAllTexts)
            warnAboutOddColours(entry, rows.int64(core::kRowIdColumn));
        writer.add(entry);
        ++written;
        progress.advance();
    }
    return written;
}

// With the palette itself on standard output, the summary goes to standard error and leaves the data clean.
void reportWritten(qint64 written, palette::Format format, const QString& databasePath, const ExportTarget& target) {
    const QString summary =
        QStringLiteral("%1 aus %2 als %3 geschrieben%4.")
            .arg(entryCount(written), shownPath(databasePath))
            .arg(palette::formatName(format))
            .arg(target.toStandardOutput() ? QString() : QStringLiteral(" nach ") + shownPath(target.output()));
    if (target.toStandardOutput())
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
    ExportTarget target(parser.value(QStringLiteral("o")));
    const std::optional<palette::Format> format = writableFormat(parser, target.output());
    if (!format)
        return kWrongUsage;
    if (!target.toStandardOutput()) {
        if (const QString problem = exportTargetProblem(target.output(), databasePath); !problem.isEmpty()) {
            printError(problem);
            return kFailed;
        }
    }
    std::optional<core::Database> database = openCollection(databasePath, core::Database::OpenMode::ReadOnly);
    if (!database)
        return kFailed;

    // One read transaction: the count and the rows see the same state of the collection.
    const QString condition = conditionOf(parser);
    database->begin();
    const palette::WriteOptions writeOptions = writeOptionsOf(parser, *format, *database, condition);
    core::Statement rows = core::readEntries(*database, condition);
    // An empty selection is most likely a mistyped filter: a file is then neither made nor replaced. A pipe still
    // gets its (empty) palette, so a script reading it sees a valid file.
    const bool first = rows.step();
    if (!first && !target.toStandardOutput() && rows.finished()) {
        printWarning(emptySelectionText(target.output(), databasePath));
        return kDone;
    }
    if (!target.open())
        return kFailed;
    const std::unique_ptr<palette::Writer> writer =
        palette::makeWriter(*format, [&target](QByteArrayView bytes) { return target.write(bytes); });
    const qint64 written = writeEntries(rows, first, *format, *writer, writeOptions);
    const QString writeError = writer->end();
    if (!rows.finished()) {
        printError(failureText(rows.isValid() ? rows.resultCode() : database->resultCode(), database->errorMessage(),
                               databasePath));
        return kFailed; // the unfinished file is discarded: an existing file keeps its old contents
    }
    if (!target.finish(writeError))
        return kFailed;
    reportWritten(written, *format, databasePath, target);
    return kDone;
}

} // namespace cli
