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

// Put behind a "#" so that the one rule of text_input.h reads the digits: no sign, no "0x", no spaces.
template <typename View> std::optional<std::array<std::uint8_t, 4>> hexBytes(View text, int count) {
    std::array<char16_t, 9> hashed{u'#'};
    if (count < 0 || count > 4 || text.size() != 2 * count)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i)
        hashed[std::size_t(i) + 1] = unit(text[i]);
    return plainHexBytes(QStringView(hashed.data(), 1 + text.size()), count);
}

} // namespace

bool nextLine(LineReader& lines, QByteArrayView& line, ReadResult& result) {
    switch (lines.next(line)) {
    case LineReader::Status::Line:
        return true;
    case LineReader::Status::TooLong:
        failLine(result, lines.lineNumber(), tooLongMessage());
        return false;
    case LineReader::Status::End:
        break;
    }
    return false;
}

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
