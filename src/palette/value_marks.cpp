/*
 * Converts stored values to and from marks, a keyword plus a UTF-8 payload, and back, so that an
 * export's import gives back each value's type and bytes. markOf() picks the keyword by the
 * value's type and builds the payload with realText(), hexOf() or escapedText(). valueOfMark()
 * checks the payload and undoes those forms with numberOf(), bytesOfHex() or unescapedText().
 * csvMarkOf() puts the mark into one CSV field behind kCsvMarkLead. csvMarkKeyword() and
 * csvMarkValue() take such a field apart again.
 */
#include "palette/value_marks.h"

#include "core/entry.h"
#include "core/utf8_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace palette {
namespace {

using Type = core::StoredValue::Type;

// The order is relied on by index: 0 null, 1 zahl, 2 blob, 3 text. No keyword is a prefix of
// another, so the order of matching in csvMarkKeyword() does not matter.
constexpr std::array<QByteArrayView, 4> kKeywords{"null", "zahl", "blob", "text"};
constexpr char kHexDigits[] = "0123456789ABCDEF";

const unsigned char* unsignedBytes(QByteArrayView bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

// The shortest digits that read back as the same double; a whole number gets ".0", so it never reads as an
// integer.
QByteArray realText(double real) {
    std::array<char, 32> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), real);
    QByteArray text(digits.data(), written.ptr - digits.data());
    // std::to_chars writes 2.0 as "2", which becomes "2.0"; "1.5", "1e+300" and "-inf" stay as
    // they are.
    if (!text.contains('.') && !text.contains('e') && !text.contains("inf"))
        text += ".0";
    return text;
}

QByteArray escapedText(QByteArrayView bytes) {
    QByteArray text;
    text.reserve(bytes.size() + 16);
    const int count = int(bytes.size());
    for (int i = 0; i < count;) {
        // A length of 0 or less means no well-formed sequence starts at i.
        const int length = core::wellFormedSequenceAt(unsignedBytes(bytes), count, i);
        // A lone backslash is doubled, so that unescapedText() can tell it from the start of a \x
        // escape.
        if (length == 1 && bytes[i] == '\\') {
            text += "\\\\";
        } else if (length > 0) {
            text += bytes.sliced(i, length);
        } else {
            // A byte that starts no well-formed sequence becomes \x and two uppercase hex digits,
            // so 0xFC becomes "\xFC".
            const auto byte = static_cast<unsigned char>(bytes[i]);
            text += "\\x";
            text += kHexDigits[byte >> 4];
            text += kHexDigits[byte & 0xF];
        }
        // An escaped byte counts as one byte, so every pass moves forward.
        i += length > 0 ? length : 1;
    }
    return text;
}

QByteArray hexOf(QByteArrayView bytes) {
    QByteArray hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex += kHexDigits[byte >> 4];
        hex += kHexDigits[byte & 0xF];
    }
    return hex;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Two hex digits at 'at' as a byte; -1 when they are not.
int hexByte(QByteArrayView text, qsizetype at) {
    // A pair cut off by the end of the text gives -1.
    if (at + 2 > text.size())
        return -1;
    const int high = hexDigit(text[at]);
    const int low = hexDigit(text[at + 1]);
    // For example, "fC" gives 15 * 16 + 12 = 252; lowercase digits are read as well.
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

std::optional<QByteArray> bytesOfHex(QByteArrayView hex) {
    // An odd number of digits cannot be whole bytes, so it is refused.
    if (hex.size() % 2 != 0)
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        const int byte = hexByte(hex, i);
        if (byte < 0)
            return std::nullopt;
        bytes += char(byte);
    }
    return bytes;
}

std::optional<QByteArray> unescapedText(QByteArrayView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
            continue;
        }
        // "\\" stands for one backslash; the second one is skipped.
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            bytes += '\\';
            ++i;
            continue;
        }
        // Any other backslash must be followed by x and two hex digits. "\q", "\x4" at the end, or
        // a trailing backslash all make the text refused.
        const int byte = i + 1 < text.size() && text[i + 1] == 'x' ? hexByte(text, i + 2) : -1;
        if (byte < 0)
            return std::nullopt;
        bytes += char(byte);
        // Together with the loop's ++i, this skips the backslash, the x and both digits.
        i += 3;
    }
    return bytes;
}

// An integer is digits with an optional minus sign; anything else must be a floating-point number as realText()
// writes it (a point, an exponent or an infinity; never NaN, which SQLite stores as NULL).
std::optional<core::StoredValue> numberOf(QByteArrayView text) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    core::StoredValue value;
    // A minus sign is allowed anywhere here, but from_chars must use every byte. So "1-2" stops at
    // the '-' and is refused, and a number too big for the integer gives an error and is refused
    // too.
    const bool integer = !text.isEmpty() && std::all_of(text.begin(), text.end(),
                                                        [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
    if (integer) {
        value.type = Type::Integer;
        const auto read = std::from_chars(begin, end, value.integer);
        return read.ec == std::errc() && read.ptr == end ? std::optional(value) : std::nullopt;
    }
    value.type = Type::Real;
    const auto read = std::from_chars(begin, end, value.real);
    // Text like "12" never comes back as a real, since it takes the integer path. "nan" parses,
    // but it is refused by the isnan check.
    const bool real = text.contains('.') || text.contains('e') || text.contains('E') || text.contains("inf");
    if (read.ec != std::errc() || read.ptr != end || !real || std::isnan(value.real))
        return std::nullopt;
    return value;
}

} // namespace

ValueMark markOf(const core::StoredValue& value) {
    switch (value.type) {
    case Type::Null:
        return {kKeywords[0], {}};
    // An integer and a real share the keyword "zahl"; only the payload's point, exponent or "inf"
    // tells them apart.
    case Type::Integer:
        return {kKeywords[1], QByteArray::number(value.integer)};
    case Type::Real:
        return {kKeywords[1], realText(value.real)};
    case Type::Blob:
        return {kKeywords[2], hexOf(value.bytes)};
    case Type::Text:
        break;
    }
    // A text, and any type not listed above, ends up here.
    return {kKeywords[3], escapedText(value.bytes)};
}

bool isMarkKeyword(QByteArrayView keyword) {
    return std::find(kKeywords.begin(), kKeywords.end(), keyword) != kKeywords.end();
}

// The UTF-8 check comes first, so it holds for blob and number payloads as well.
std::optional<core::StoredValue> valueOfMark(QByteArrayView keyword, QByteArrayView payload) {
    // The payload is as a file holds it; the writer writes well-formed UTF-8 only.
    if (!core::isWellFormedUtf8(unsignedBytes(payload), int(payload.size())))
        return std::nullopt;
    if (keyword == kKeywords[0])
        return payload.isEmpty() ? std::optional(core::StoredValue()) : std::nullopt;
    if (keyword == kKeywords[1])
        return numberOf(payload);
    std::optional<QByteArray> bytes = keyword == kKeywords[2]   ? bytesOfHex(payload)
                                      : keyword == kKeywords[3] ? unescapedText(payload)
                                                                : std::nullopt;
    if (!bytes)
        return std::nullopt;
    // Only "blob" or "text" get this far, because any other keyword has already returned nothing
    // at the !bytes check.
    return core::StoredValue{keyword == kKeywords[2] ? Type::Blob : Type::Text, 0, 0, std::move(*bytes)};
}

QString invalidMarkMessage(std::size_t column, QByteArrayView keyword) {
    // column must be a valid index into core::kEntryColumns; it is not checked here.
    return QStringLiteral("%1: ungültiger Wert nach der Markierung „%2“")
        .arg(QLatin1String(core::kEntryColumns[column]), QString::fromLatin1(keyword));
}

QByteArray csvMarkOf(const core::StoredValue& value) {
    const ValueMark mark = markOf(value);
    QByteArray field;
    field.reserve(mark.keyword.size() + mark.payload.size() + 2);
    // Integer 12 gives "\x10zahl:12"; null gives "\x10null", with no colon.
    field += kCsvMarkLead;
    field += mark.keyword;
    if (value.type != Type::Null) {
        field += ':';
        field += mark.payload;
    }
    return field;
}

QByteArrayView csvMarkKeyword(QByteArrayView field) {
    if (field.isEmpty() || field.front() != kCsvMarkLead)
        return {};
    const QByteArrayView rest = field.sliced(1);
    for (const QByteArrayView keyword : kKeywords) {
        // The keyword must be followed by the end of the field or a colon, so "\x10zahlen" stays a
        // plain text.
        if (rest.startsWith(keyword) && (rest.size() == keyword.size() || rest[keyword.size()] == ':'))
            return keyword;
    }
    return {};
}

std::optional<core::StoredValue> csvMarkValue(QByteArrayView field) {
    const QByteArrayView keyword = csvMarkKeyword(field);
    // The lead byte, the keyword and the colon come before the payload.
    const qsizetype payloadStart = 1 + keyword.size() + 1;
    // Null must be exactly the lead byte and "null"; "\x10null:" is refused.
    if (keyword == kKeywords[0])
        return field.size() == 1 + keyword.size() ? std::optional(core::StoredValue()) : std::nullopt;
    // An empty keyword means the field is no mark. "\x10zahl" has no colon, so it is shorter than
    // payloadStart and gives nothing.
    if (keyword.isEmpty() || field.size() < payloadStart)
        return std::nullopt;
    return valueOfMark(keyword, field.sliced(payloadStart));
}

} // namespace palette
