#pragma once

#include "core/stored_value.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstddef>
#include <optional>

// How the tool's CSV and JSON carry a stored value that is no clean text (core::isCleanText): NULL, a number, a
// blob, or a text whose bytes are not all UTF-8. Each is written as a mark, a keyword and a payload, so that the
// import of an export gives back every value exactly, its type and its bytes:
//   null            NULL
//   zahl:NUMBER     an integer ("12", "-3"), or a floating-point number in the shortest digits that read back
//                   as the same number, always with a point or an exponent ("1.5", "2.0", "1e+300", "-inf")
//   blob:HEX        a blob, two hex digits a byte ("blob:00FF")
//   text:TEXT       a text with bytes that are not UTF-8: its well-formed UTF-8 as it stands, every other byte as
//                   \xHH and a backslash as \\ ("text:Gr\xFCn")
// A CSV field that is a mark starts with U+0010 (DLE, the "data link escape" control character, which no typed
// text holds), then the keyword, then for all but null a colon and the payload. JSON writes null as null and the
// others as an object with one member, {"zahl": "12"}; there a string is always a text as it stands.
// Clean texts are written exactly as before; only a clean text that would read as a mark in CSV (it starts with
// U+0010 and a keyword) is written as a text mark there.
namespace palette {

struct ValueMark {
    QByteArrayView keyword; // "null", "zahl", "blob" or "text"
    QByteArray payload;     // valid UTF-8; empty for null
};

ValueMark markOf(const core::StoredValue& value);
// Whether a keyword is one of the marks' own.
bool isMarkKeyword(QByteArrayView keyword);
// The value a mark stands for; nothing when the keyword is unknown or the payload is not what it writes.
std::optional<core::StoredValue> valueOfMark(QByteArrayView keyword, QByteArrayView payload);

// "farbe1: ungültiger Wert nach der Markierung „zahl“", for a mark whose payload is malformed.
QString invalidMarkMessage(std::size_t column, QByteArrayView keyword);

// The first character of a mark in a CSV field.
constexpr char kCsvMarkLead = '\x10';
// The field for a value: "\x10null", "\x10zahl:12" ...
QByteArray csvMarkOf(const core::StoredValue& value);
// The keyword of a field that is meant as a mark (the lead, a keyword, then the end or a colon); empty for
// every other field, which is a text as it stands.
QByteArrayView csvMarkKeyword(QByteArrayView field);
// The value of a field that csvMarkKeyword() calls a mark; nothing when its payload is malformed.
std::optional<core::StoredValue> csvMarkValue(QByteArrayView field);

} // namespace palette
