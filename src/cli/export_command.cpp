#include "cli/collection_file.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/progress.h"
#include "cli/tool_output.h"
#include "colour/notation.h"
#include "palette/palette.h"
#include "store/statements.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <sqlite3.h>

namespace cli {
namespace {

const CommandUsage kExport{
    QStringLiteral("export"),
    QStringLiteral("export [--db DATEI] [--format gpl|ase|soc|css|scss|json|csv] [--kategorie TEXT] "
                   "[--palette TEXT] [--suche BEGRIFF] [-o DATEI|-]"),
    QStringLiteral("Schreibt Einträge der Sammlung als Palettendatei."),
    QStringLiteral(
        "Das Format kommt aus --format oder der Endung der Ausgabedatei; ohne -o (oder mit -o -) geht die Ausgabe\n"
        "auf die Standardausgabe. Kategorie, Palette und Suche wählen aus wie in Tessora („%“ steht für beliebig\n"
        "viele Zeichen, „_“ für eines). JSON und CSV geben jeden Eintrag Zeichen für Zeichen wieder; die anderen\n"
        "Formate schreiben je Eintrag drei Farben „Name (1)“ bis „Name (3)“. Eine Farbe, die kein sauberes „r,g,b“\n"
        "ist, wird dort so geschrieben, wie Tessora sie malt, mit einer Warnung je Eintrag.\n"
        "Eine bestehende Datei wird erst ersetzt, wenn die neue ganz geschrieben ist."),
    {databaseOption(),
     QCommandLineOption(QStringLiteral("format"), QStringLiteral("gpl, ase, soc, css, scss, json oder csv."),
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
        conditions << QStringLiteral("kategorie = ") + store::sqlLiteral(parser.value(QStringLiteral("kategorie")));
    if (parser.isSet(QStringLiteral("palette")))
        conditions << QStringLiteral("palette = ") + store::sqlLiteral(parser.value(QStringLiteral("palette")));
    if (parser.isSet(QStringLiteral("suche")))
        conditions << u'(' + store::searchCondition(parser.value(QStringLiteral("suche"))) + u')';
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

std::optional<palette::Format> chosenFormat(const QCommandLineParser& parser, const QString& output) {
    if (parser.isSet(QStringLiteral("format")))
        return palette::formatFromName(parser.value(QStringLiteral("format")).toLower());
    if (output.isEmpty() || output == u'-')
        return std::nullopt;
    return palette::formatFromName(QFileInfo(output).suffix().toLower());
}

// Formats that keep colours as colours can only write what the program paints for an odd colour text.
void warnAboutOddColours(const store::Entry& entry, qint64 rowId) {
    for (std::size_t i = 0; i < store::kColourCount; ++i) {
        if (colour::isCleanColourText(entry.colours[i]))
            continue;
        printWarning(
            QStringLiteral("Eintrag %1 „%2“: Farbe %3 „%4“ ist kein sauberes r,g,b; geschrieben wird %5.")
                .arg(rowId)
                .arg(entry.name.left(60))
                .arg(i + 1)
                .arg(entry.colours[i].left(40), colour::colourTextOf(colour::colourInteger(entry.colours[i]))));
    }
}

bool keepsTextsExactly(palette::Format format) {
    return format == palette::Format::Json || format == palette::Format::Csv;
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
    if (!format) {
        printError(parser.isSet(QStringLiteral("format"))
                       ? QStringLiteral("Das Format „%1“ gibt es nicht (gpl, ase, soc, css, scss, json, csv).")
                             .arg(parser.value(QStringLiteral("format")))
                       : QStringLiteral("Welches Format? --format angeben (gpl, ase, soc, css, scss, json, csv)."));
        return kWrongUsage;
    }

    std::optional<store::Database> database = openCollection(databasePath, store::Database::OpenMode::ReadOnly);
    if (!database)
        return kFailed;
    const QString condition = conditionOf(parser);
    palette::WriteOptions writeOptions;
    if (parser.isSet(QStringLiteral("palette")))
        writeOptions.paletteName = parser.value(QStringLiteral("palette"));
    // One read transaction: the count and the rows see the same state of the collection.
    database->execute(u"BEGIN");
    if (*format == palette::Format::Ase) {
        store::Statement count = database->prepare(QStringLiteral("SELECT count(*) FROM colours") + condition);
        count.step();
        writeOptions.entryCount = count.int64(0);
    }
    store::Statement rows = database->prepare(
        QStringLiteral("SELECT rowid, kategorie, palette, name, farbe1, farbe2, farbe3 FROM colours") + condition);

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
        store::Entry entry;
        while (rows.step()) {
            for (std::size_t i = 0; i < store::kEntryTextCount; ++i) {
                QString& text = store::entryText(entry, i);
                text.resize(0);
                rows.appendText(int(i) + 1, text);
            }
            if (!keepsTextsExactly(*format))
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
    const QString summary = QStringLiteral("%1 Einträge als %2 geschrieben%3.")
                                .arg(written)
                                .arg(palette::formatName(*format))
                                .arg(toStandardOutput ? QString() : QStringLiteral(" nach ") + shownPath(output));
    if (toStandardOutput)
        printNote(summary);
    else
        printReport(summary);
    return kDone;
}

} // namespace cli
