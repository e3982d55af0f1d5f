#pragma once

#include <QByteArray>
#include <QString>

// A value of a column as SQLite stores it. Texts are nearly always clean UTF-8; another program (or an older
// one) may have stored NULL, a number, a blob or bytes that are not UTF-8, and the collection tool's own CSV and
// JSON carry those exactly (palette/value_marks.h).
namespace core {

// One value as SQLite stores it: NULL, an integer, a floating-point number, a text (its UTF-8 bytes) or a blob.
struct StoredValue {
    enum class Type { Null, Integer, Real, Text, Blob };
    Type type = Type::Null;
    qint64 integer = 0;
    double real = 0;
    QByteArray bytes; // a text's UTF-8 or a blob's bytes

    bool operator==(const StoredValue& other) const = default;
};

// Whether the value is a text that reads the same as a QString and back: stored as text, and well-formed UTF-8
// in the strict sense of core/utf8_text.h. Everything else needs the value itself to be kept exactly.
bool isCleanText(const StoredValue& value);

// What the program shows for the value: NULL as the empty text, a number in decimal, a text or a blob as its
// UTF-8 with U+FFFD for what is not UTF-8.
QString readableText(const StoredValue& value);

} // namespace core
