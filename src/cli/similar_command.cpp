/*
 * Implements the similar command: reads the target colour with the same reader as info, checks
 * --anzahl, opens the collection read-only and asks exchange::similarEntries for the entries
 * nearest to the target's Lab value. Each result is printed as one tab-separated line straight to
 * standard output, with stored texts escaped. The output is flushed and checked before the notes
 * about skipped colour texts or an empty result go to standard error. Usage errors end with
 * kWrongUsage; an unopened collection, a failed search or a failed write ends with kFailed.
 */
#include "cli/collection_file.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/tool_output.h"
#include "core/failure_reason.h"
#include "core/shown_text.h"
#include "exchange/similar_entries.h"
#include "exchange/typed_colour.h"

#include <cerrno>
#include <cstdio>

namespace cli {
namespace {

constexpr qint64 kDefaultCount = 10;

const CommandUsage kSimilar{
    QStringLiteral("similar"),
    QStringLiteral("similar FARBE [--anzahl N] [--db DATEI]"),
    QStringLiteral("Nennt die Einträge, deren Farben FARBE am nächsten kommen."),
    QStringLiteral(
        "FARBE in jeder Schreibweise, die „tessora-db info“ liest: r,g,b, #RRGGBB, die Farbzahl, rgb(), hsl(), hwb(),\n"
        "lab(), lch(), oklab(), oklch(), color(…) oder ein CSS-Farbname. Gemessen wird der Farbabstand ΔE nach\n"
        "CIEDE2000; ΔE um 1 ist ein gerade noch sichtbarer Unterschied. Ein Eintrag zählt einmal, mit der nächsten\n"
        "seiner drei Farben. Je Eintrag eine Zeile, die Felder durch Tabulatoren getrennt: ΔE, Schlüssel (rowid),\n"
        "Kategorie, Palette, Name, Nummer der Farbe (1-3), die Farbe als r,g,b. Nächster zuerst, bei gleichem ΔE\n"
        "nach Schlüssel. Steuerzeichen in einem Text (auch Tabulator und Zeilenumbruch) erscheinen als ihr Code,\n"
        "etwa \\x09, damit jede Zeile ein Eintrag bleibt.\n"
        "Farben, die kein sauberes „r,g,b“ sind, werden übergangen und auf der Fehlerausgabe gezählt. Hat die\n"
        "Sammlung weniger Einträge als N, werden alle genannt. Die Sammlung wird nur gelesen."),
    {databaseOption(),
     QCommandLineOption(QStringLiteral("anzahl"), QStringLiteral("So viele Einträge nennen (ohne Angabe 10)."),
                        QStringLiteral("N"))},
    1,
    1,
};

// How many entries to name; nothing, with the reason printed, when the option is not a positive whole number.
std::optional<qint64> countOf(const QCommandLineParser& parser) {
    // Only a given option is parsed; without it the default applies.
    if (!parser.isSet(QStringLiteral("anzahl")))
        return kDefaultCount;
    const QString text = parser.value(QStringLiteral("anzahl"));
    bool ok = false;
    // toLongLong fails on an empty text, a fraction such as 1.5, or a value beyond qint64, all of
    // which end in the error below; 0 and negative numbers parse but are refused.
    const qint64 count = text.toLongLong(&ok);
    if (ok && count > 0)
        return count;
    printError(QStringLiteral("--anzahl braucht eine ganze Zahl ab 1, nicht „%1“.").arg(core::shownText(text)));
    return std::nullopt;
}

// Stored texts on one line each: every control character as its code, so a tab or a line feed in a name cannot
// end a field or a line, and no escape sequence of a file reaches the terminal.
QString field(const QString& text) {
    return core::escapedText(text);
}

void printEntry(const exchange::SimilarEntry& entry) {
    // Fields follow the order the help text names; ΔE is rounded to two decimals, so 1.234 prints
    // as 1.23.
    const QString line =
        QStringList{QString::number(entry.deltaE, 'f', 2),
                    QString::number(entry.key),
                    field(entry.category),
                    field(entry.palette),
                    field(entry.name),
                    QString::number(entry.colourNumber),
                    QStringLiteral("%1,%2,%3").arg(entry.colour.red).arg(entry.colour.green).arg(entry.colour.blue)}
            .join(u'\t');
    // Written raw so that the tab separators stay tabs; flushing is left to the check after the
    // loop.
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
}

void reportSkipped(qint64 skipped) {
    // No skipped colour prints nothing; one and several get separate singular and plural wording.
    if (skipped == 1)
        printNote(QStringLiteral("1 Farbtext ist kein sauberes r,g,b und wurde übergangen."));
    else if (skipped > 1)
        printNote(QStringLiteral("%1 Farbtexte sind kein sauberes r,g,b und wurden übergangen.").arg(skipped));
}

} // namespace

const CommandUsage& similarUsage() {
    return kSimilar;
}

int runSimilar(const QStringList& arguments) {
    QCommandLineParser parser;
    if (const auto answered = parseCommandLine(parser, kSimilar, arguments))
        return *answered;
    const std::variant<colour::GivenColour, QString> target =
        exchange::readTypedColour(parser.positionalArguments().value(0));
    // A target that cannot be read is a usage error and is reported before the option or the
    // collection is looked at.
    if (const QString* problem = std::get_if<QString>(&target)) {
        printError(*problem);
        return kWrongUsage;
    }
    const std::optional<qint64> count = countOf(parser);
    if (!count)
        return kWrongUsage;
    const QString databasePath = collectionPath(parser);
    std::optional<core::Database> database = openCollection(databasePath, core::Database::OpenMode::ReadOnly);
    if (!database)
        return kFailed;

    // Only the target's Lab value is passed to the search.
    const exchange::SimilarResult result = exchange::similarEntries(
        *database, databasePath, std::get<colour::GivenColour>(target).lab, std::size_t(*count));
    if (!result.ok) {
        printError(result.error);
        return kFailed;
    }
    // errno is cleared so that the reason printed after a failed write comes from this output and
    // not from an earlier call.
    errno = 0;
    for (const exchange::SimilarEntry& entry : result.entries)
        printEntry(entry);
    // A full disk or a closed pipe must not pass for a short list.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        printError(QStringLiteral("Die Standardausgabe lässt sich nicht schreiben: %1").arg(core::systemReason(errno)));
        return kFailed;
    }
    // The notes come after the listing and on standard error, so standard output holds entry lines
    // only.
    reportSkipped(result.skippedColours);
    // An empty result is not a failure: the exit code stays kDone.
    if (result.entries.empty())
        printNote(QStringLiteral("Kein Eintrag der Sammlung hat eine Farbe als sauberes r,g,b."));
    return kDone;
}

} // namespace cli
