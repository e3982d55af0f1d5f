/*
 * Implements the info command: every positional argument is read as a colour through
 * exchange::readTypedColour, and only after all of them have been read is a report built and
 * written to standard output. report() lays out one block per colour, led by the quoted input text
 * and followed by exchange::colourLines, then one block per unordered pair of colours from
 * exchange::pairLines. writeLines() turns the label/value lines into tab-separated text and writes
 * it directly. A colour that cannot be read ends the command with kWrongUsage before anything is
 * printed.
 */
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/tool_output.h"
#include "colour/colour_text.h"
#include "core/shown_text.h"
#include "exchange/colour_report.h"
#include "exchange/typed_colour.h"

#include <cstdio>
#include <vector>

namespace cli {
namespace {

using exchange::ReportLine;

const CommandUsage kInfo{
    QStringLiteral("info"),
    QStringLiteral("info FARBE..."),
    QStringLiteral("Zeigt jede FARBE in allen Schreibweisen, bei mehreren auch Farbabstand und Kontrast."),
    QStringLiteral(
        "FARBE darf sein: r,g,b (je 0 bis 255), #RGB oder #RRGGBB (auch mit Alpha), die Ganzzahl, wie Tessora\n"
        "sie kopiert (Rot + 256 × Grün + 65536 × Blau), rgb(), hsl(), hwb(), lab(), lch(), oklab(), oklch() oder\n"
        "color(srgb …), color(srgb-linear …), color(display-p3 …) wie in CSS, oder ein CSS-Farbname; Groß- und\n"
        "Kleinschreibung gleich. Alpha wird nicht gespeichert. Eine Farbe außerhalb von sRGB wird wie in CSS\n"
        "eingepasst; HEX, RGB, Ganzzahl, rgb(), hsl() und hwb() zeigen die eingepasste Farbe, lab() bis oklch()\n"
        "die angegebene.\n"
        "Je Farbe eine Zeile je Schreibweise: Bezeichnung, Tabulator, Wert. Name ist der nächste CSS-Farbname\n"
        "nach ΔE2000. Je Paar: ΔE2000 (um 1 gerade sichtbar, unter 1 kaum zu unterscheiden) und der Kontrast\n"
        "nach WCAG mit den Stufen für normalen und großen Text: AA ab 4,5:1 und 3:1, AAA ab 7:1 und 4,5:1.\n"
        "Braucht keine Sammlung. Code 2: eine FARBE ist nicht lesbar; dann wird nichts ausgegeben."),
    {},
    1,
    -1,
};

// The lines go out as they are: printReport would show the tab between label and value as "\x09". Every text
// from the command line in them has been through shownText.
void writeLines(const std::vector<ReportLine>& lines) {
    QByteArray bytes;
    for (const ReportLine& line : lines)
        bytes += (line.label.isEmpty() ? QStringLiteral("\n") : line.label + u'\t' + line.value + u'\n').toUtf8();
    // The whole report goes out as UTF-8 in one write and is flushed at once.
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

std::vector<ReportLine> report(const QStringList& texts, const std::vector<colour::GivenColour>& colours) {
    std::vector<ReportLine> lines;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Blank line between colour blocks only, never before the first block or after the last.
        if (i > 0)
            lines.push_back({});
        // Numbering is one-based. texts and colours share their indices because runInfo pushes
        // exactly one colour per text or returns early.
        lines.push_back({QStringLiteral("Farbe %1").arg(i + 1), core::shownText(texts[qsizetype(i)])});
        for (ReportLine& line : exchange::colourLines(colours[i]))
            lines.push_back(std::move(line));
    }
    // Each unordered pair once, lower number first: three colours give 1 and 2, 1 and 3, 2 and 3;
    // a single colour gives no pair section.
    for (std::size_t i = 0; i < colours.size(); ++i)
        for (std::size_t j = i + 1; j < colours.size(); ++j) {
            lines.push_back({});
            lines.push_back({QStringLiteral("Paar"), QStringLiteral("Farbe %1 und Farbe %2").arg(i + 1).arg(j + 1)});
            for (ReportLine& line : exchange::pairLines(colours[i], colours[j]))
                lines.push_back(std::move(line));
        }
    return lines;
}

} // namespace

const CommandUsage& infoUsage() {
    return kInfo;
}

int runInfo(const QStringList& arguments) {
    QCommandLineParser parser;
    if (const auto answered = parseCommandLine(parser, kInfo, arguments))
        return *answered;
    const QStringList texts = parser.positionalArguments();
    std::vector<colour::GivenColour> colours;
    // Every colour is read before anything is printed, so a wrong one leaves no half report.
    for (const QString& text : texts) {
        const std::variant<colour::GivenColour, QString> read = exchange::readTypedColour(text);
        // The string alternative carries the reason the text was refused, which goes to standard
        // error unchanged.
        if (const QString* refusal = std::get_if<QString>(&read)) {
            printError(*refusal);
            return kWrongUsage;
        }
        colours.push_back(std::get<colour::GivenColour>(read));
    }
    writeLines(report(texts, colours));
    return kDone;
}

} // namespace cli
