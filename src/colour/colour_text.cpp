/*
 * Reads pasted colour text into a TextReading and builds the GivenColour every reading ends in.
 * readAnyColourText picks the reader from the first characters: "#" leads to hex and a digit to
 * the colour integer or "r,g,b". A lone word is a colour name, and a word followed by "(" goes to
 * the colour functions in colour_functions.cpp. The byte forms pass through fromBytes, and every
 * form reaches completed through a givenColour overload, which fills in sRGB, Lab, OKLab and the
 * stored bytes. readColourText finally refuses a colour whose numbers turned out not finite.
 */
#include "colour/colour_text.h"

#include "colour/colour_functions.h"
#include "colour/cylinder.h"
#include "colour/display_p3.h"
#include "colour/gamut.h"
#include "colour/lab.h"
#include "colour/named_colours.h"
#include "colour/oklab.h"
#include "colour/srgb.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace colour {

namespace {

using detail::equalsWord;
using detail::isCssSpace;
using detail::trimmedCss;

// How far a channel may stray outside 0..1 and still count as inside: a colour given in Lab or OKLab that is
// exactly white or black comes back through the matrices a few units of the last place off, and is no colour
// outside sRGB. Far below a byte's step (1/255).
constexpr double kRoundingNoise = 1e-6;

// The largest colour integer, three bytes with every bit set.
constexpr std::uint32_t kLargestInteger = 0xFFFFFF;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (isDigit(c))
        return c - '0';
    // Setting bit 0x20 lower-cases an ASCII capital and leaves lower-case letters as they are;
    // digits were handled above.
    const char lower = static_cast<char>(c | 0x20);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

TextReading refusal(TextFault fault, std::string_view part = {}) {
    return {std::nullopt, fault, part};
}

TextReading fromBytes(Rgb8 rgb) {
    return {givenColour(toSrgb(rgb)), TextFault::None, {}};
}

// 'text' still starts with "#", so the digits follow it. In the short forms each digit is doubled
// by multiplying by 17, so "#f80" gives 255, 136, 0; in the long forms each pair is a byte. The
// alpha digits of "#RGBA" and "#RRGGBBAA" are checked as hex and then ignored.
TextReading readHex(std::string_view text) {
    const std::string_view digits = text.substr(1);
    const bool allHex = std::all_of(digits.begin(), digits.end(), [](char c) { return hexValue(c) >= 0; });
    const std::size_t n = digits.size();
    if (!allHex || (n != 3 && n != 4 && n != 6 && n != 8))
        return refusal(TextFault::BadHex, text);
    std::array<std::uint8_t, 3> bytes{};
    for (std::size_t i = 0; i < 3; ++i)
        bytes[i] = static_cast<std::uint8_t>(n <= 4 ? hexValue(digits[i]) * 17
                                                    : hexValue(digits[2 * i]) * 16 + hexValue(digits[2 * i + 1]));
    return fromBytes({bytes[0], bytes[1], bytes[2]});
}

// Decimal digits only, their value capped just above 'largest' so that no number of digits overflows.
std::uint32_t cappedDecimal(std::string_view digits, std::uint32_t largest) {
    std::uint32_t value = 0;
    for (const char c : digits)
        value = std::min<std::uint32_t>(value * 10 + static_cast<std::uint32_t>(c - '0'), largest + 1);
    return value;
}

TextReading readInteger(std::string_view text) {
    if (!std::all_of(text.begin(), text.end(), isDigit))
        return refusal(TextFault::BadSyntax, text);
    const std::uint32_t value = cappedDecimal(text, kLargestInteger);
    if (value > kLargestInteger)
        return refusal(TextFault::OutOfRange, text);
    // Red is the lowest byte: 255 is pure red, 65280 pure green and 16711680 pure blue.
    return fromBytes({static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
                      static_cast<std::uint8_t>(value >> 16)});
}

// "r,g,b": digits, a comma, blanks allowed after it, digits, and so on.
TextReading readTriple(std::string_view text) {
    // The fault follows what sits where a component should be: "1,2" and "1,2,3,4" are a wrong
    // count, while "1 ,2" or "1,2,x" are bad syntax. Only blanks, not tabs, are skipped after a
    // comma.
    std::array<std::uint8_t, 3> bytes{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0) {
            if (at >= text.size())
                return refusal(TextFault::ComponentCount, text);
            if (text[at] != ',')
                return refusal(TextFault::BadSyntax, text);
            ++at;
            while (at < text.size() && text[at] == ' ')
                ++at;
        }
        const std::size_t start = at;
        while (at < text.size() && isDigit(text[at]))
            ++at;
        const std::string_view digits = text.substr(start, at - start);
        if (digits.empty())
            return refusal(at < text.size() && text[at] != ',' ? TextFault::BadSyntax : TextFault::ComponentCount,
                           text);
        const std::uint32_t value = cappedDecimal(digits, 255);
        // Only the component itself is named, so "256,0,0" names "256".
        if (value > 255)
            return refusal(TextFault::OutOfRange, digits);
        bytes[i] = static_cast<std::uint8_t>(value);
    }
    if (at != text.size())
        return refusal(text[at] == ',' ? TextFault::ComponentCount : TextFault::BadSyntax, text);
    return fromBytes({bytes[0], bytes[1], bytes[2]});
}

TextReading readName(std::string_view text) {
    // Caught before the name lookup so that "transparent" is refused with its own reason.
    if (equalsWord(text, "transparent"))
        return refusal(TextFault::Transparent, text);
    if (const std::optional<Rgb8> rgb = namedColour(text))
        return fromBytes(*rgb);
    return refusal(TextFault::UnknownName, text);
}

// Channels within kRoundingNoise of 0..1 count as inside and are only clipped. Beyond that,
// mapIntoSrgb maps the colour into sRGB from its OKLCh coordinates.
GivenColour completed(Srgb srgb, Lab lab, OkLab okLab) {
    const auto inside = [](double channel) {
        return channel >= -kRoundingNoise && channel <= 1.0 + kRoundingNoise;
    };
    const bool outside = !(inside(srgb.red) && inside(srgb.green) && inside(srgb.blue));
    const Srgb inSrgb = outside ? mapIntoSrgb(toOkLch(okLab)) : clipToSrgb(srgb);
    return {srgb, lab, okLab, outside, inSrgb, toRgb8(inSrgb)};
}

} // namespace

// Every overload ends in completed, so each GivenColour carries all three coordinate sets and its
// stored bytes.
GivenColour givenColour(Srgb srgb) {
    const LinearRgb linear = toLinearRgb(srgb);
    return completed(srgb, toLab(linear), toOkLab(linear));
}

GivenColour givenColour(LinearRgb linear) {
    return completed(toSrgb(linear), toLab(linear), toOkLab(linear));
}

// Display P3 goes through linear sRGB, so its Lab and OKLab come from the linear values like any
// sRGB colour.
GivenColour givenColour(DisplayP3 p3) {
    return givenColour(toLinearRgb(p3));
}

// The given Lab is kept as it is rather than recomputed from the derived sRGB; OKLab comes from
// the same XYZ.
GivenColour givenColour(Lab lab) {
    const Xyz xyz = toXyz(toXyzD50(lab));
    return completed(toSrgb(toLinearRgb(xyz)), lab, toOkLab(xyz));
}

GivenColour givenColour(OkLab okLab) {
    const Xyz xyz = toXyz(okLab);
    return completed(toSrgb(toLinearRgb(xyz)), toLab(toXyzD50(xyz)), okLab);
}

namespace {

// The reading, before the check that its numbers gave a colour at all.
TextReading readAnyColourText(std::string_view text) {
    // The length is checked before trimming, so surrounding blanks count against the limit.
    if (text.size() > kMaxColourTextBytes)
        return refusal(TextFault::TooLong);
    text = trimmedCss(text);
    if (text.empty())
        return refusal(TextFault::Empty);
    if (text.front() == '#')
        return readHex(text);
    // A leading digit with no comma is the colour integer; any comma makes it "r,g,b".
    if (isDigit(text.front()))
        return text.find(',') == std::string_view::npos ? readInteger(text) : readTriple(text);
    // wordEnd is where letters and hyphens stop. "navy" alone is read as a name, "oklch(" goes to
    // the functions, and "rgb (" is bad syntax.
    const std::size_t wordEnd =
        std::find_if_not(text.begin(), text.end(), [](char c) { return isLetter(c) || c == '-'; }) - text.begin();
    if (wordEnd == text.size())
        return readName(text);
    if (wordEnd > 0 && text[wordEnd] == '(')
        return detail::readColourFunction(text);
    return refusal(TextFault::BadSyntax, text);
}

bool isFinite(const GivenColour& colour) {
    // Only the three coordinate sets as given are checked, since inSrgb and stored derive from
    // them.
    for (const double value : {colour.srgb.red, colour.srgb.green, colour.srgb.blue, colour.lab.lightness, colour.lab.a,
                               colour.lab.b, colour.okLab.lightness, colour.okLab.a, colour.okLab.b})
        if (!std::isfinite(value))
            return false;
    return true;
}

} // namespace

TextReading readColourText(std::string_view text) {
    TextReading read = readAnyColourText(text);
    // Finite numbers so large that the conversions overflow (lab(50 1e200 0)) give no colour to store.
    if (read.colour && !isFinite(*read.colour))
        return refusal(TextFault::NotFinite);
    return read;
}

} // namespace colour
