/*
 * Reads one component token of a CSS colour function and converts it for its slot. readComponent
 * recognises the keyword none, rejects NaN and infinity spellings, measures the leading CSS number
 * with numberLength, parses it with std::from_chars and classifies the rest as no unit, a percent
 * sign or an angle unit converted to degrees; anything else is a WrongUnit fault. slotValue then
 * turns a component into a plain double depending on whether the slot is a hue, a percentage or a
 * number scaled by full. Keywords and units are matched ignoring ASCII case.
 */
#include "colour/colour_components.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

namespace colour::detail {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// ASCII only and without any library call, so the result does not depend on the locale.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// lowerWord must already be in lower case; only text is folded.
bool equalsWord(std::string_view text, std::string_view lowerWord) {
    if (text.size() != lowerWord.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (lower(text[i]) != lowerWord[i])
            return false;
    return true;
}

std::size_t digitsFrom(std::string_view text, std::size_t at) {
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return at;
}

// The length of CSS's number at the token's start: a sign, digits with at most one ".", and an exponent only
// where digits follow the "e" (in "1em" the "e" starts a unit); 0 when there is none.
std::size_t numberLength(std::string_view token) {
    // For "-1.5e3deg": the sign is skipped, the integer digits end at 2, the fraction at 4 and the
    // exponent at 6, so the length is 6 and "deg" remains as the unit.
    std::size_t at = !token.empty() && (token[0] == '+' || token[0] == '-') ? 1 : 0;
    const std::size_t integerEnd = digitsFrom(token, at);
    std::size_t end = integerEnd;
    // A "." counts only with a digit after it, so "5." ends after the 5 and leaves "." as an
    // unknown unit; ".5" works because the integer part may be empty.
    if (end < token.size() && token[end] == '.' && end + 1 < token.size() && isDigit(token[end + 1]))
        end = digitsFrom(token, end + 1);
    // No digit on either side of the point: "+", "." or "e5" give 0.
    if (end == at)
        return 0;
    if (end < token.size() && lower(token[end]) == 'e') {
        std::size_t exponent = end + 1;
        if (exponent < token.size() && (token[exponent] == '+' || token[exponent] == '-'))
            ++exponent;
        // "1e+" keeps length 1, leaving "e+" as an unknown unit.
        if (exponent < token.size() && isDigit(token[exponent]))
            end = digitsFrom(token, exponent);
    }
    return end;
}

bool namesNoNumber(std::string_view token) {
    if (!token.empty() && (token[0] == '+' || token[0] == '-'))
        token.remove_prefix(1);
    // Caught before numberLength, which would report these words as bad syntax rather than as not
    // finite.
    return equalsWord(token, "nan") || equalsWord(token, "inf") || equalsWord(token, "infinity");
}

// Degrees per unit of an angle; 0 for a text that is no angle unit.
double degreesPer(std::string_view unit) {
    if (equalsWord(unit, "deg"))
        return 1.0;
    // About 57.2958 degrees per radian.
    if (equalsWord(unit, "rad"))
        return 180.0 / std::numbers::pi;
    if (equalsWord(unit, "grad"))
        return 0.9;
    if (equalsWord(unit, "turn"))
        return 360.0;
    return 0.0;
}

} // namespace

ComponentRead readComponent(std::string_view token) {
    if (equalsWord(token, "none"))
        return Component{Component::Kind::None, 0.0, token};
    if (namesNoNumber(token))
        return ComponentFault{TextFault::NotFinite, token};
    const std::size_t length = numberLength(token);
    if (length == 0)
        return ComponentFault{TextFault::BadSyntax, token};
    // from_chars takes no "+"; the sign has been checked above.
    const std::size_t skip = token[0] == '+' ? 1 : 0;
    double value = 0.0;
    const auto [end, error] = std::from_chars(token.data() + skip, token.data() + length, value);
    // from_chars must consume exactly the measured length; a value beyond double's range, such as
    // 1e400, reports an error and is classed NotFinite.
    if (error != std::errc() || end != token.data() + length || !std::isfinite(value))
        return ComponentFault{TextFault::NotFinite, token};
    const std::string_view unit = token.substr(length);
    if (unit.empty())
        return Component{Component::Kind::Number, value, token};
    if (unit == "%")
        return Component{Component::Kind::Percent, value, token};
    // The product is checked as well because a large finite value can overflow on conversion:
    // 1e308turn would be an infinite number of degrees.
    if (const double factor = degreesPer(unit); factor != 0.0 && std::isfinite(value * factor))
        return Component{Component::Kind::Angle, value * factor, token};
    return ComponentFault{TextFault::WrongUnit, token};
}

ValueRead slotValue(const Component& component, Slot slot, double full) {
    using Kind = Component::Kind;
    const ComponentFault wrongUnit{TextFault::WrongUnit, component.text};
    switch (component.kind) {
    case Kind::None:
        // In a hue slot none becomes NaN, which stays distinct from the 0 that a hue of 0deg
        // gives; in every other slot it is 0.
        return slot == Slot::Hue ? std::numeric_limits<double>::quiet_NaN() : 0.0;
    case Kind::Angle:
        return slot == Slot::Hue ? ValueRead(component.value) : ValueRead(wrongUnit);
    case Kind::Percent:
        if (slot == Slot::Hue)
            return wrongUnit;
        // Percent slots keep the number as written; other slots scale it, so 50% with full 150
        // gives 75.
        return slot == Slot::Percent ? component.value : component.value / 100.0 * full;
    case Kind::Number:
        // A bare number is taken as it stands in every slot, a hue included.
        return component.value;
    }
    // Reached only when kind holds a value outside the enumeration.
    return wrongUnit;
}

} // namespace colour::detail
