/*
 * Reads a command-line colour by trying "r,g,b", then #RGB or #RRGGBB, then the colour integer. It
 * returns the first reading that succeeds, or a German sentence that names the text.
 */
#include "cli/colour_argument.h"

#include "core/shown_text.h"

#include <QRegularExpression>

namespace cli {
namespace {

// Longer than any colour anyone types; the message then does not quote the whole text back.
constexpr qsizetype kLongestArgument = 64;

// Each part has one to three digits and may be surrounded by spaces; "300,0,0" passes the pattern
// but is refused by the range check.
std::optional<colour::Rgb8> fromComponents(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([0-9]{1,3})\\s*,\\s*([0-9]{1,3})\\s*,\\s*([0-9]{1,3})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    std::array<int, 3> values{};
    for (int i = 0; i < 3; ++i) {
        values[std::size_t(i)] = match.capturedView(i + 1).toInt();
        if (values[std::size_t(i)] > 255)
            return std::nullopt;
    }
    return colour::Rgb8{std::uint8_t(values[0]), std::uint8_t(values[1]), std::uint8_t(values[2])};
}

// No spaces are allowed around the hex form, unlike "r,g,b".
std::optional<colour::Rgb8> fromHex(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^#([0-9A-Fa-f]{3}|[0-9A-Fa-f]{6})$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    QString digits = text.mid(1);
    if (digits.size() == 3) // #RGB is #RRGGBB with each digit doubled
        digits = QString(digits[0]) + digits[0] + digits[1] + digits[1] + digits[2] + digits[2];
    const uint value = digits.toUInt(nullptr, 16);
    return colour::Rgb8{std::uint8_t(value >> 16), std::uint8_t((value >> 8) & 0xFF), std::uint8_t(value & 0xFF)};
}

// The lowest byte is red and the highest is blue, so 255 reads as 255,0,0 and 16711680 as 0,0,255.
// The eight-digit pattern keeps the value inside uint before the range check.
std::optional<colour::Rgb8> fromColourInteger(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,8}$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    const uint value = text.toUInt();
    if (value > 0xFFFFFF)
        return std::nullopt;
    return colour::Rgb8{std::uint8_t(value & 0xFF), std::uint8_t((value >> 8) & 0xFF), std::uint8_t(value >> 16)};
}

} // namespace

std::variant<colour::Rgb8, QString> readColourArgument(const QString& text) {
    if (text.trimmed().isEmpty())
        return QStringLiteral("Es fehlt die Farbe.");
    // The length counts the untrimmed text, spaces included.
    if (text.size() > kLongestArgument)
        return QStringLiteral("Die Farbe ist zu lang (%1 Zeichen, höchstens %2).")
            .arg(text.size())
            .arg(kLongestArgument);
    // The three patterns never match the same text, so the order only sets which reader is tried
    // first; a plain "255" is read only by the integer reader.
    for (const auto reader : {fromComponents, fromHex, fromColourInteger})
        if (const std::optional<colour::Rgb8> bytes = reader(text))
            return *bytes;
    return QStringLiteral("„%1“ ist keine Farbe, die Tessora kennt: r,g,b (je 0-255), #RRGGBB, #RGB oder die "
                          "Farbzahl (0-16777215).")
        .arg(core::shownText(text));
}

} // namespace cli
