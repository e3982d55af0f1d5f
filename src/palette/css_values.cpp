#include "palette/css_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>

namespace palette {
namespace {

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isNameChar(char c) {
    return isHex(c) || (c >= 'g' && c <= 'z') || (c >= 'G' && c <= 'Z') || c == '-' || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

int hexDigit(char c) {
    if (c <= '9')
        return c - '0';
    return (c | 0x20) - 'a' + 10;
}

std::optional<Rgb> hexColour(QByteArrayView digits) {
    const auto n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8)
        return std::nullopt;
    Rgb rgb{};
    for (int i = 0; i < 3; ++i) {
        if (n <= 4)
            rgb[i] = std::uint8_t(hexDigit(digits[i]) * 17);
        else
            rgb[i] = std::uint8_t(hexDigit(digits[2 * i]) * 16 + hexDigit(digits[2 * i + 1]));
    }
    return rgb;
}

struct Argument {
    double value = 0;
    QByteArrayView unit; // "%", "deg", … or empty
};

// "12", "12.5%", "-3e1deg"; nothing for anything that is not a plain number.
std::optional<Argument> parseArgument(QByteArrayView text) {
    Argument argument;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    const auto [rest, error] = std::from_chars(begin, end, argument.value);
    if (error != std::errc() || !std::isfinite(argument.value))
        return std::nullopt;
    argument.unit = QByteArrayView(rest, end - rest);
    if (!argument.unit.isEmpty() && argument.unit != "%" && argument.unit != "deg" && argument.unit != "rad" &&
        argument.unit != "grad" && argument.unit != "turn")
        return std::nullopt;
    return argument;
}

// The arguments between the parentheses, split at commas, blanks and "/".
std::optional<std::vector<Argument>> parseArguments(QByteArrayView inside) {
    std::vector<Argument> arguments;
    qsizetype i = 0;
    while (i < inside.size()) {
        const char c = inside[i];
        if (c == ',' || c == '/' || c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < inside.size() && !QByteArrayView(", /\t\n\r").contains(inside[j]))
            ++j;
        auto argument = parseArgument(inside.sliced(i, j - i));
        if (!argument || arguments.size() == 4)
            return std::nullopt;
        arguments.push_back(*argument);
        i = j;
    }
    if (arguments.size() < 3)
        return std::nullopt;
    return arguments;
}

double unitValue(const Argument& argument, double scale) {
    const double unit = argument.unit == "%" ? argument.value / 100.0 : argument.value / scale;
    return std::clamp(unit, 0.0, 1.0);
}

Rgb rgbFunction(const std::vector<Argument>& a) {
    Rgb rgb{};
    for (int i = 0; i < 3; ++i)
        rgb[i] = std::uint8_t(std::lround(unitValue(a[i], 255.0) * 255.0));
    return rgb;
}

Rgb hslFunction(const std::vector<Argument>& a) {
    double hue = a[0].value;
    if (a[0].unit == "rad")
        hue = hue * 180.0 / std::numbers::pi;
    else if (a[0].unit == "grad")
        hue = hue * 0.9;
    else if (a[0].unit == "turn")
        hue = hue * 360.0;
    hue = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0);
    const double s = unitValue(a[1], 100.0);
    const double l = unitValue(a[2], 100.0);
    const auto channel = [&](double n) {
        const double k = std::fmod(n + hue / 30.0, 12.0);
        const double f = l - s * std::min(l, 1 - l) * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
        return std::uint8_t(std::lround(std::clamp(f, 0.0, 1.0) * 255.0));
    };
    return {channel(0), channel(8), channel(4)};
}

// Whether a name equals a lower-case ASCII word in any case, without the copy toLower() would make.
bool isWord(QByteArrayView name, QByteArrayView lowerWord) {
    if (name.size() != lowerWord.size())
        return false;
    for (qsizetype k = 0; k < name.size(); ++k) {
        const char c = name[k];
        if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != lowerWord[k])
            return false;
    }
    return true;
}

} // namespace

std::vector<Rgb> coloursInValue(QByteArrayView value) {
    std::vector<Rgb> colours;
    qsizetype i = 0;
    while (i < value.size()) {
        const char c = value[i];
        if (c == '#') {
            qsizetype j = i + 1;
            while (j < value.size() && isHex(value[j]))
                ++j;
            const bool ended = j == value.size() || !isNameChar(value[j]);
            if (auto rgb = hexColour(value.sliced(i + 1, j - i - 1)); rgb && ended)
                colours.push_back(*rgb);
            i = j;
            continue;
        }
        if (!isNameChar(c)) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < value.size() && isNameChar(value[j]))
            ++j;
        const QByteArrayView name = value.sliced(i, j - i);
        i = j;
        // An address names a resource, not a colour: "url(bild.svg#fff)" holds none.
        if (isWord(name, "url") && i < value.size() && value[i] == '(') {
            const qsizetype close = value.indexOf(')', i);
            i = close < 0 ? value.size() : close + 1;
            continue;
        }
        const bool rgbName = isWord(name, "rgb") || isWord(name, "rgba");
        if ((!rgbName && !isWord(name, "hsl") && !isWord(name, "hsla")) || i >= value.size() || value[i] != '(')
            continue;
        const qsizetype close = value.indexOf(')', i);
        if (close < 0)
            break;
        if (auto arguments = parseArguments(value.sliced(i + 1, close - i - 1)))
            colours.push_back(rgbName ? rgbFunction(*arguments) : hslFunction(*arguments));
        i = close + 1;
    }
    return colours;
}

} // namespace palette
