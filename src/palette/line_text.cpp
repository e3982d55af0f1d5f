#include "palette/line_text.h"

namespace palette {
namespace {

// One character of a UTF-16 line or one byte of a raw one, compared the same way.
char16_t unit(QChar c) {
    return c.unicode();
}

char16_t unit(char c) {
    return char16_t(static_cast<unsigned char>(c));
}

template <typename View> View trimmed(View text) {
    while (!text.isEmpty() && isBlank(unit(text.front())))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(unit(text.back())))
        text.chop(1);
    return text;
}

int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

template <typename View> std::optional<std::array<std::uint8_t, 4>> hexBytes(View text, int count) {
    if (count < 0 || count > 4 || text.size() != 2 * count)
        return std::nullopt;
    std::array<std::uint8_t, 4> bytes{};
    for (int i = 0; i < count; ++i) {
        const int high = hexValue(unit(text[2 * i]));
        const int low = hexValue(unit(text[2 * i + 1]));
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[std::size_t(i)] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return bytes;
}

} // namespace

QStringView trimBlanks(QStringView text) {
    return trimmed(text);
}

QByteArrayView trimBlanks(QByteArrayView text) {
    return trimmed(text);
}

std::optional<std::array<std::uint8_t, 4>> bareHexBytes(QStringView text, int count) {
    return hexBytes(text, count);
}

std::optional<std::array<std::uint8_t, 4>> bareHexBytes(QByteArrayView text, int count) {
    return hexBytes(text, count);
}

} // namespace palette
