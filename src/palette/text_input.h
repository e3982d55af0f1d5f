#pragma once

#include "palette/palette.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// Shared by the text readers: lines over a byte view, strict UTF-8, and German error results.
namespace palette {

// The byte view without a leading UTF-8 byte order mark.
QByteArrayView withoutBom(QByteArrayView bytes);

// Walks the lines of a text (LF or CRLF ends; a lone CR stays in the line). A line longer than kMaxLineBytes is
// noticed after scanning at most that many bytes, so one giant line costs nothing.
class LineReader {
public:
    enum class Status { Line, End, TooLong };
    explicit LineReader(QByteArrayView bytes) : bytes_(withoutBom(bytes)) {}
    Status next(QByteArrayView& line);
    std::int64_t lineNumber() const { return lineNumber_; }

private:
    QByteArrayView bytes_;
    qsizetype position_ = 0;
    std::int64_t lineNumber_ = 0;
};

// Well-formed UTF-8 only (no overlong forms, no surrogates); nothing for anything else.
std::optional<QString> decodeUtf8(QByteArrayView bytes);
// UTF-8 already known to be well-formed, every character kept: Qt's own conversion drops a leading U+FEFF as a
// byte order mark, which inside a file is a character of the text.
QString textOfUtf8(std::string_view bytes);

// Results that stop a reading.
ReadResult& failLine(ReadResult& result, std::int64_t line, const QString& message);
ReadResult& failOffset(ReadResult& result, std::int64_t offset, const QString& message);
QString tooLongMessage();
QString invalidUtf8Message();
// A text in UTF-16 (its byte order mark, or the NUL byte UTF-16 puts beside every character below U+0100) is
// refused before it is read, in one message for every text format: read as UTF-8 it would fail on some
// format-specific detail that does not tell the user what is wrong. Nothing for any other file.
std::optional<ReadResult> refusedAsUtf16(QByteArrayView bytes);
// The 1-based line that holds a byte offset, for readers that only know offsets.
std::int64_t lineOfOffset(QByteArrayView bytes, std::int64_t offset);

// Percent escapes that carry exact texts inside marks this program writes into third-party formats: "%", control
// characters, the characters in extra, and spaces at either end (which editors trim) become %XX.
QString escapeField(QStringView text, QStringView extra);
// Nothing when a "%" is not followed by two hex digits.
std::optional<QString> unescapeField(QStringView text);
// The same for UTF-8 text: exactly unescapeField of its decoded form.
std::optional<QString> unescapeUtf8Field(std::string_view text);

// "#" and exactly 2 x count hex digits (count at most 4) as bytes; nothing for any other text. The UTF-8 and the
// QString form accept exactly the same texts, so a format's quick and guarded readings agree on every colour.
std::optional<std::array<std::uint8_t, 4>> plainHexBytes(std::string_view text, int count);
std::optional<std::array<std::uint8_t, 4>> plainHexBytes(QStringView text, int count);

} // namespace palette
