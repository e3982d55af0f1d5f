#pragma once

#include "palette/palette.h"
#include "palette/text_input.h"

#include <QByteArrayView>
#include <QChar>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>

// Small pieces of the line formats (GPL, Paint.NET, JASC, hex lists): blanks and bare hex digits, over the UTF-16
// line or the raw bytes of it, so that each format reads them by the same rule.
namespace palette {

// A space or a tab; nothing else separates or pads the values of these lines.
inline bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}
inline bool isBlank(QChar c) {
    return isBlank(c.unicode());
}

// The next line into line; false at the end of the text, and for a line longer than kMaxLineBytes, which fails
// result at that line (result.ok tells the two apart).
bool nextLine(LineReader& lines, QByteArrayView& line, ReadResult& result);

// Only blanks: Unicode spaces such as U+0085 may end a text that a mark carries.
QStringView trimBlanks(QStringView text);
QByteArrayView trimBlanks(QByteArrayView text);

// Exactly 2 x count hex digits (count at most 4), without a "#", as bytes; nothing for any other text.
std::optional<std::array<std::uint8_t, 4>> bareHexBytes(QStringView text, int count);
std::optional<std::array<std::uint8_t, 4>> bareHexBytes(QByteArrayView text, int count);

} // namespace palette
