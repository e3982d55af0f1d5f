/*
 * Keeps an entry's texts and its exact values in step: setting a column drops its exact value, and
 * setStoredValue adds one back only for a value that is not clean text.
 */
#include "core/entry.h"

#include <algorithm>

namespace core {

const StoredValue* exactValue(const Entry& entry, std::size_t column) {
    for (const ExactValue& exact : entry.exact)
        if (exact.column == column)
            return &exact.value;
    return nullptr;
}

void setText(Entry& entry, std::size_t column, const QString& text) {
    std::erase_if(entry.exact, [column](const ExactValue& exact) { return exact.column == column; });
    entryText(entry, column) = text;
}

void setStoredValue(Entry& entry, std::size_t column, StoredValue value) {
    setText(entry, column, readableText(value));
    if (isCleanText(value))
        return;
    // Inserting before the first larger column keeps 'exact' in column order, and setText has
    // already removed this column, so it appears at most once.
    const auto after = std::find_if(entry.exact.begin(), entry.exact.end(),
                                    [column](const ExactValue& exact) { return exact.column > column; });
    entry.exact.insert(after, ExactValue{column, std::move(value)});
}

qsizetype textLength(const Entry& entry, std::size_t column) {
    const StoredValue* value = exactValue(entry, column);
    if (!value)
        return entryText(entry, column).size();
    // Text and blob count their bytes; NULL and numbers fall through to the shown text's length.
    switch (value->type) {
    case StoredValue::Type::Text:
    case StoredValue::Type::Blob:
        return value->bytes.size();
    case StoredValue::Type::Null:
    case StoredValue::Type::Integer:
    case StoredValue::Type::Real:
        break;
    }
    return entryText(entry, column).size();
}

} // namespace core
