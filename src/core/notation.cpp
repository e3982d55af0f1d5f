/*
 * Parses colour texts by forgiving number rules and formats the colour integer in each copy
 * notation. readNumber reads each comma field, colourInteger packs three of them, and every
 * notation but RGB works from that integer. isCleanColourText compares a text with the one
 * colourTextOf rebuilds from its integer.
 */
#include "core/notation.h"

#include "core/colour_integer.h"

namespace core {
namespace {

int digitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    int value = -1;
    if (u >= u'0' && u <= u'9')
        value = u - u'0';
    else if (u >= u'A' && u <= u'F')
        value = u - u'A' + 10;
    else if (u >= u'a' && u <= u'f')
        value = u - u'a' + 10;
    // A digit beyond the base is rejected too: '2' gives -1 in binary and 'A' in decimal, which
    // ends the number there.
    return value < base ? value : -1;
}

// Field k (from 1) of a comma-separated text; a field that does not exist is empty.
QStringView field(QStringView text, int k) {
    qsizetype start = 0;
    for (int i = 1; i < k; ++i) {
        // Example: field("10,20,30", 2) passes the comma at 2, starts at 3 and ends before the
        // comma at 5, giving "20"; the last field runs to the end.
        const qsizetype comma = text.indexOf(u',', start);
        if (comma < 0)
            return {};
        start = comma + 1;
    }
    const qsizetype end = text.indexOf(u',', start);
    return text.mid(start, end < 0 ? -1 : end - start);
}

} // namespace

std::int32_t readNumber(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    // The prefix comes after the sign, so "-$FF" reads -255 while "$-FF" stops at '-' and reads 0.
    if (i < text.size() && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i < text.size() && text[i] == u'%') {
        base = 2;
        ++i;
    }
    // Unsigned arithmetic wraps modulo 2^32 by definition, which is exactly the reading rule.
    std::uint32_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0)
            break;
        // Example: "4294967297" wraps to 1, and "$FFFFFFFF" gives the bit pattern of -1.
        value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
    }
    if (negative)
        value = 0u - value;
    return static_cast<std::int32_t>(value);
}

std::int32_t colourInteger(QStringView colourText) {
    return core::packColourInteger({static_cast<std::uint32_t>(readNumber(field(colourText, 1))),
                                    static_cast<std::uint32_t>(readNumber(field(colourText, 2))),
                                    static_cast<std::uint32_t>(readNumber(field(colourText, 3)))});
}

QString decimalText(std::int32_t value) {
    return QString::number(value);
}

QString hexNotation(QStringView colourText) {
    const auto value = static_cast<std::uint32_t>(colourInteger(colourText));
    // The digits run blue, green, red from the left: "255,0,0" is 255, padded to "0000FF";
    // 0x1000000 from "0,0,256" has seven digits and keeps its leading six, "100000".
    QString digits = QString::number(value, 16).toUpper();
    if (digits.size() < 6)
        return digits.rightJustified(6, u'0');
    return digits.left(6);
}

QString webNotation(QStringView colourText) {
    const core::ColourComponents rgb = core::unpackColourInteger(colourInteger(colourText));
    // Red comes first here, so "255,0,0" gives "#FF0000", the byte order reversed from
    // hexNotation.
    return QStringLiteral("#%1%2%3")
        .arg(rgb.red, 2, 16, QLatin1Char('0'))
        .arg(rgb.green, 2, 16, QLatin1Char('0'))
        .arg(rgb.blue, 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString notationText(QStringView colourText, const QString& notation) {
    if (notation == kDec)
        return decimalText(colourInteger(colourText));
    if (notation == kHex)
        return hexNotation(colourText);
    if (notation == kRgb)
        return colourText.toString();
    if (notation == kWeb)
        return webNotation(colourText);
    return {};
}

QString allColoursText(QStringView colour1, QStringView colour2, QStringView colour3, const QString& notation) {
    return notationText(colour1, notation) + QStringLiteral(" | ") + notationText(colour2, notation) +
           QStringLiteral(" | ") + notationText(colour3, notation);
}

QString colourTextOf(std::int32_t colourInteger) {
    const core::ColourComponents rgb = core::unpackColourInteger(colourInteger);
    return QStringLiteral("%1,%2,%3").arg(rgb.red).arg(rgb.green).arg(rgb.blue);
}

bool isCleanColourText(QStringView colourText) {
    // The round trip rejects whatever the reader forgives: "010,0,0" rebuilds as "10,0,0", and
    // "256,0,0" carries into "0,1,0".
    return colourText == colourTextOf(colourInteger(colourText));
}

} // namespace core
