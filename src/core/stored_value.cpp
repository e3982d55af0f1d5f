/*
 * Turns one stored SQLite value into what the program tests and shows. Text and blob bytes go
 * through the strict UTF-8 conversion first, and through Qt's own conversion only when that is
 * refused.
 */
#include "core/stored_value.h"

#include "core/utf8_text.h"

namespace core {

bool isCleanText(const StoredValue& value) {
    return value.type == StoredValue::Type::Text &&
           isWellFormedUtf8(reinterpret_cast<const unsigned char*>(value.bytes.constData()), int(value.bytes.size()));
}

QString readableText(const StoredValue& value) {
    switch (value.type) {
    case StoredValue::Type::Null:
        return QString();
    case StoredValue::Type::Integer:
        return QString::number(value.integer);
    case StoredValue::Type::Real:
        return QString::number(value.real, 'g', 15); // as many digits as SQLite shows
    case StoredValue::Type::Text:
    case StoredValue::Type::Blob:
        break;
    }
    QString text;
    // A refused conversion leaves 'text' as it was, empty, so Qt's conversion starts fresh and
    // turns stray bytes into U+FFFD.
    if (!appendWellFormedUtf8(text, reinterpret_cast<const unsigned char*>(value.bytes.constData()),
                              int(value.bytes.size())))
        text = QString::fromUtf8(value.bytes);
    return text;
}

} // namespace core
