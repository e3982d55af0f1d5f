#pragma once

#include "colour/colour_text.h"
#include "colour/contrast.h"

#include <QString>
#include <vector>

// What both programs tell about a colour: its notations as `tessora-db info` prints them and the window's
// Farbinfo shows them, and the WCAG contrast of two colours with its verdicts. Written once, so the two never
// disagree by a digit.
namespace exchange {

struct ReportLine {
    QString label; // "HEX", "rgb()", "Name" …
    QString value;
};

// HEX, RGB, Integer, rgb(), hsl(), hwb(), lab(), lch(), oklab(), oklch() and Name (the nearest CSS named colour
// by ΔE2000), in that order, and "Außerhalb sRGB" last for a colour that had to be fitted in.
std::vector<ReportLine> colourLines(const colour::GivenColour& colour);

// The contrast of two colours as WCAG compares it: the ratio, what is shown of it ("4.49:1", cut to two
// decimals, never rounded up) and the four verdicts.
struct PairContrast {
    double ratio = 1;
    QString ratioText;
    colour::ContrastVerdict verdict{};
};

PairContrast pairContrast(const colour::GivenColour& first, const colour::GivenColour& second);

// "ja" or "nein".
QString verdictText(bool passes);

// "4.49:1 (AA: normaler Text nein, großer Text ja; AAA: normaler Text nein, großer Text nein)".
QString contrastText(const PairContrast& contrast);

// ΔE2000 and the contrast of two colours.
std::vector<ReportLine> pairLines(const colour::GivenColour& first, const colour::GivenColour& second);

} // namespace exchange
