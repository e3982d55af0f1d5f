#include "exchange/colour_report.h"

#include "colour/cylinder.h"
#include "colour/delta_e.h"
#include "colour/lab.h"
#include "colour/named_colours.h"
#include "core/colour_integer.h"

#include <QStringList>
#include <cmath>
#include <limits>

namespace exchange {
namespace {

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

std::vector<ReportLine> sRgbLines(const colour::GivenColour& colour) {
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

} // namespace

std::vector<ReportLine> colourLines(const colour::GivenColour& colour) {
    std::vector<ReportLine> lines = sRgbLines(colour);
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

PairContrast pairContrast(const colour::GivenColour& first, const colour::GivenColour& second) {
    const double ratio = colour::contrastRatio(first.srgb, second.srgb);
    // Cut, never rounded up, as WCAG compares the ratio: 4.499 shows as 4.49 beside its "nein" for AA.
    // The small allowance keeps a ratio computed a hair below a whole hundredth (20.999999…) at its figure.
    const double shown = std::floor(ratio * 100.0 + 1e-9) / 100.0;
    return {ratio, QString::number(shown, 'f', 2) + QStringLiteral(":1"), colour::contrastVerdict(ratio)};
}

QString contrastText(const PairContrast& contrast) {
    const colour::ContrastVerdict& verdict = contrast.verdict;
    return QStringLiteral("%1 (AA: normaler Text %2, großer Text %3; AAA: normaler Text %4, großer Text %5)")
        .arg(contrast.ratioText, verdictText(verdict.aaNormal), verdictText(verdict.aaLarge),
             verdictText(verdict.aaaNormal), verdictText(verdict.aaaLarge));
}

std::vector<ReportLine> pairLines(const colour::GivenColour& first, const colour::GivenColour& second) {
    return {
        {QStringLiteral("ΔE2000"), QString::number(colour::deltaE2000(first.lab, second.lab), 'f', 2)},
        {QStringLiteral("Kontrast"), contrastText(pairContrast(first, second))},
    };
}

} // namespace exchange
