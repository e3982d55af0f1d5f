#include "cli/collection_file.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/export_selection.h"
#include "cli/export_target.h"
#include "cli/progress.h"
#include "cli/tool_output.h"
#include "core/notation.h"
#include "core/statements.h"
#include "palette/formats.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <sqlite3.h>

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

// The WHERE part shared by the count and the query: the program's own filter and search conditions.
QString conditionOf(const QCommandLineParser& parser) {
    QStringList conditions;
    if (parser.isSet(QStringLiteral("kategorie")))
        conditions << QStringLiteral("kategorie = ") + core::sqlLiteral(parser.value(QStringLiteral("kategorie")));
    if (parser.isSet(QStringLiteral("palette")))
        conditions << QStringLiteral("palette = ") + core::sqlLiteral(parser.value(QStringLiteral("palette")));
    if (parser.isSet(QStringLiteral("suche")))
        conditions << u'(' + core::searchCondition(parser.value(QStringLiteral("suche"))) + u')';
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

std::optional<palette::Format> chosenFormat(const QCommandLineParser& parser, const QString& output) {
    if (parser.isSet(QStringLiteral("format")))
        return palette::formatFromName(parser.value(QStringLiteral("format")));
    if (output.isEmpty() || output == u'-')
        return std::nullopt;
    return palette::formatFromExtension(output);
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

} // namespace

const CommandUsage& exportUsage() {
    return kExport;
}

int runExport(const QStringList& arguments) {
    QCommandLineParser parser;
    if (const auto answered = parseCommandLine(parser, kExport, arguments))
        return *answered;
    const QString databasePath = collectionPath(parser);
    const QString output = parser.value(QStringLiteral("o"));
    const bool toStandardOutput = output.isEmpty() || output == u'-';
    const std::optional<palette::Format> format = chosenFormat(parser, output);
    const QString writable = palette::formatNames(palette::Which::Writable);
    if (!format) {
        printError(parser.isSet(QStringLiteral("format"))
                       ? QStringLiteral("Das Format „%1“ gibt es nicht (%2).")
                             .arg(parser.value(QStringLiteral("format")), writable)
                       : QStringLiteral("Welches Format? --format angeben (%1).").arg(writable));
        return kWrongUsage;
    }
    if (!palette::formatInfo(*format).write) {
        printError(QStringLiteral("Das Format „%1“ wird nur gelesen, nicht geschrieben (schreiben lässt sich %2).")
                       .arg(palette::formatName(*format), writable));
        return kWrongUsage;
    }

    if (!toStandardOutput) {
        if (const QString problem = exportTargetProblem(output, databasePath); !problem.isEmpty()) {
            printError(problem);
            return kFailed;
        }
    }
    std::optional<core::Database> database = openCollection(databasePath, core::Database::OpenMode::ReadOnly);
    if (!database)
        return kFailed;
    const QString condition = conditionOf(parser);
    palette::WriteOptions writeOptions;
    if (parser.isSet(QStringLiteral("palette")))
        writeOptions.paletteName = parser.value(QStringLiteral("palette"));
    // One read transaction: the count and the rows see the same state of the collection.
    database->execute(u"BEGIN");
    if (*format == palette::Format::Ase) {
        core::Statement count = database->prepare(QStringLiteral("SELECT count(*) FROM colours") + condition);
        count.step();
        writeOptions.entryCount = count.int64(0);
    }
    core::Statement rows = database->prepare(
        QStringLiteral("SELECT rowid, kategorie, palette, name, farbe1, farbe2, farbe3 FROM colours") + condition);
    // An empty selection is most likely a mistyped filter: a file is then neither made nor replaced. A pipe still
    // gets its (empty) palette, so a script reading it sees a valid file.
    bool more = rows.step();
    if (!more && !toStandardOutput && rows.isValid() && rows.resultCode() == SQLITE_DONE) {
        printWarning(emptySelectionText(output, databasePath));
        return kDone;
    }

    QSaveFile file(toStandardOutput ? QString() : output);
    QFile standardOutput;
    QIODevice* device = &file;
    bool opened = false;
    if (toStandardOutput) {
        device = &standardOutput;
        opened = standardOutput.open(stdout, QIODevice::WriteOnly);
    } else {
        opened = file.open(QIODevice::WriteOnly);
    }
    if (!opened) {
        printError(QStringLiteral("%1 lässt sich nicht schreiben: %2").arg(shownPath(output), device->errorString()));
        return kFailed;
    }
    std::unique_ptr<palette::Writer> writer = palette::makeWriter(
        *format, [device](QByteArrayView bytes) { return device->write(bytes.data(), bytes.size()) == bytes.size(); });

    qint64 written = 0;
    {
        Progress progress(QStringLiteral("Export"));
        writer->begin(writeOptions);
        core::Entry entry;
        for (; more; more = rows.step()) {
            for (std::size_t i = 0; i < core::kEntryTextCount; ++i) {
                QString& text = core::entryText(entry, i);
                text.resize(0);
                rows.appendText(int(i) + 1, text);
            }
            if (!palette::formatInfo(*format).keepsAllTexts)
                warnAboutOddColours(entry, rows.int64(0));
            writer->add(entry);
            ++written;
            progress.advance();
        }
    }
    const QString writeError = writer->end();
    if (!rows.isValid() || rows.resultCode() != SQLITE_DONE) {
        printError(failureText(rows.isValid() ? rows.resultCode() : database->resultCode(), database->errorMessage(),
                               databasePath));
        return kFailed; // the QSaveFile is discarded: an existing file keeps its old contents
    }
    if (!writeError.isEmpty() || (!toStandardOutput && !file.commit())) {
        printError(QStringLiteral("Schreiben nach %1 fehlgeschlagen: %2; eine vorhandene Datei bleibt unverändert.")
                       .arg(toStandardOutput ? QStringLiteral("die Standardausgabe") : shownPath(output),
                            writeError.isEmpty() ? device->errorString() : writeError));
        return kFailed;
    }
    if (toStandardOutput)
        standardOutput.flush();
    // With the palette itself on standard output, the summary goes to standard error and leaves the data clean.
    const QString summary = QStringLiteral("%1 aus %2 als %3 geschrieben%4.")
                                .arg(entryCount(written), shownPath(databasePath))
                                .arg(palette::formatName(*format))
                                .arg(toStandardOutput ? QString() : QStringLiteral(" nach ") + shownPath(output));
    if (toStandardOutput)
        printNote(summary);
    else
        printReport(summary);
    return kDone;
}

} // namespace cli
