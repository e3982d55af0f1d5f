#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/tool_output.h"
#include "colour/colour_text.h"
#include "colour/contrast.h"
#include "colour/cylinder.h"
#include "colour/delta_e.h"
#include "colour/lab.h"
#include "colour/named_colours.h"
#include "core/colour_integer.h"
#include "core/shown_text.h"
#include "exchange/typed_colour.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace cli {
namespace {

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

// A number as CSS serialises it here: at most four decimals, trailing zeros dropped, never "-0".
QString number(double value) {
    QString text = QString::number(value, 'f', 4);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// A powerless hue is CSS's "none".
QString hue(double degrees) {
    return std::isnan(degrees) ? QStringLiteral("none") : number(degrees);
}

QString function(const char* name, const QString& first, const QString& second, const QString& third) {
    return QStringLiteral("%1(%2 %3 %4)").arg(QLatin1String(name), first, second, third);
}

QString hexText(colour::Rgb8 rgb) {
    return QStringLiteral("#%1%2%3")
        .arg(rgb.red, 2, 16, QLatin1Char('0'))
        .arg(rgb.green, 2, 16, QLatin1Char('0'))
        .arg(rgb.blue, 2, 16, QLatin1Char('0'))
        .toUpper();
}

// The nearest named colours by ΔE2000 (every name of the same bytes: "aqua, cyan") and their difference.
QString nearestName(const colour::Lab& lab) {
    double nearest = std::numeric_limits<double>::infinity();
    colour::Rgb8 nearestRgb{};
    for (const colour::NamedColour& named : colour::namedColours()) {
        const double difference = colour::deltaE2000(lab, colour::toLab(named.rgb));
        if (difference < nearest) {
            nearest = difference;
            nearestRgb = named.rgb;
        }
    }
    QStringList names;
    for (const colour::NamedColour& named : colour::namedColours())
        if (named.rgb == nearestRgb)
            names << QString::fromLatin1(named.name.data(), qsizetype(named.name.size()));
    return QStringLiteral("%1 (ΔE2000 %2)").arg(names.join(QStringLiteral(", ")), QString::number(nearest, 'f', 2));
}

struct Line {
    QString label;
    QString value;
};

std::vector<Line> sRgbLines(const colour::GivenColour& colour) {
    const colour::Rgb8 rgb = colour.stored;
    const colour::Srgb& srgb = colour.inSrgb;
    colour::Hsl hsl = colour::toHsl(srgb);
    colour::Hwb hwb = colour::toHwb(srgb);
    // A grey given in another space comes back with channels a few units of the last place apart, and so with a
    // hue; at four decimals it is a grey, whose hue CSS calls powerless.
    if (number(hsl.saturation) == QLatin1String("0"))
        hsl.hue = hwb.hue = std::numeric_limits<double>::quiet_NaN();
    const std::int32_t integer = core::packColourInteger({rgb.red, rgb.green, rgb.blue});
    return {
        {QStringLiteral("HEX"), hexText(rgb)},
        {QStringLiteral("RGB"), QStringLiteral("%1,%2,%3").arg(rgb.red).arg(rgb.green).arg(rgb.blue)},
        {QStringLiteral("Integer"), QString::number(integer)},
        {QStringLiteral("rgb()"),
         function("rgb", number(srgb.red * 255.0), number(srgb.green * 255.0), number(srgb.blue * 255.0))},
        {QStringLiteral("hsl()"),
         function("hsl", hue(hsl.hue), number(hsl.saturation) + u'%', number(hsl.lightness) + u'%')},
        {QStringLiteral("hwb()"),
         function("hwb", hue(hwb.hue), number(hwb.whiteness) + u'%', number(hwb.blackness) + u'%')},
    };
}

std::vector<Line> colourLines(const colour::GivenColour& colour) {
    std::vector<Line> lines = sRgbLines(colour);
    const colour::Lch lch = colour::toLch(colour.lab);
    const colour::OkLch okLch = colour::toOkLch(colour.okLab);
    const colour::Lab& lab = colour.lab;
    const colour::OkLab& ok = colour.okLab;
    lines.push_back({QStringLiteral("lab()"), function("lab", number(lab.lightness), number(lab.a), number(lab.b))});
    lines.push_back(
        {QStringLiteral("lch()"), function("lch", number(lch.lightness), number(lch.chroma), hue(lch.hue))});
    lines.push_back({QStringLiteral("oklab()"), function("oklab", number(ok.lightness), number(ok.a), number(ok.b))});
    lines.push_back(
        {QStringLiteral("oklch()"), function("oklch", number(okLch.lightness), number(okLch.chroma), hue(okLch.hue))});
    lines.push_back({QStringLiteral("Name"), nearestName(lab)});
    if (colour.outsideSrgb)
        lines.push_back(
            {QStringLiteral("Außerhalb sRGB"), QStringLiteral("ja, eingepasst zu %1").arg(hexText(colour.stored))});
    return lines;
}

QString verdictText(bool passes) {
    return passes ? QStringLiteral("ja") : QStringLiteral("nein");
}

std::vector<Line> pairLines(const colour::GivenColour& first, const colour::GivenColour& second) {
    const double ratio = colour::contrastRatio(first.srgb, second.srgb);
    const colour::ContrastVerdict verdict = colour::contrastVerdict(ratio);
    // Cut, never rounded up, as WCAG compares the ratio: 4.499 shows as 4.49 beside its "nein" for AA.
    // The small allowance keeps a ratio computed a hair below a whole hundredth (20.999999…) at its figure.
    const double shown = std::floor(ratio * 100.0 + 1e-9) / 100.0;
    return {
        {QStringLiteral("ΔE2000"), QString::number(colour::deltaE2000(first.lab, second.lab), 'f', 2)},
        {QStringLiteral("Kontrast"),
         QStringLiteral("%1:1 (AA: normaler Text %2, großer Text %3; AAA: normaler Text %4, großer Text %5)")
             .arg(QString::number(shown, 'f', 2), verdictText(verdict.aaNormal), verdictText(verdict.aaLarge),
                  verdictText(verdict.aaaNormal), verdictText(verdict.aaaLarge))},
    };
}

// The lines go out as they are: printReport would show the tab between label and value as "\x09". Every text
// from the command line in them has been through shownText.
void writeLines(const std::vector<Line>& lines) {
    QByteArray bytes;
    for (const Line& line : lines)
        bytes += (line.label.isEmpty() ? QStringLiteral("\n") : line.label + u'\t' + line.value + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

std::vector<Line> report(const QStringList& texts, const std::vector<colour::GivenColour>& colours) {
    std::vector<Line> lines;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        if (i > 0)
            lines.push_back({});
        lines.push_back({QStringLiteral("Farbe %1").arg(i + 1), core::shownText(texts[qsizetype(i)])});
        for (Line& line : colourLines(colours[i]))
            lines.push_back(std::move(line));
    }
    for (std::size_t i = 0; i < colours.size(); ++i)
        for (std::size_t j = i + 1; j < colours.size(); ++j) {
            lines.push_back({});
            lines.push_back({QStringLiteral("Paar"), QStringLiteral("Farbe %1 und Farbe %2").arg(i + 1).arg(j + 1)});
            for (Line& line : pairLines(colours[i], colours[j]))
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
