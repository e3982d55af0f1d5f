#pragma once

#include "core/stored_value.h"

#include <QString>
#include <array>
#include <cstddef>
#include <vector>

// One colour entry: the six texts of a row of the table colours, in the order of its columns. The window
// program, the collection tool and the palette formats all pass entries as this one type.
namespace core {

constexpr std::size_t kColourCount = 3;
constexpr std::size_t kEntryTextCount = 3 + kColourCount;

// A column (0 category … 5 colour 3) whose stored value is no clean text (core::isCleanText): NULL, a number, a
// blob, or bytes that are not UTF-8.
struct ExactValue {
    std::size_t column = 0;
    StoredValue value;

    friend bool operator==(const ExactValue&, const ExactValue&) = default;
};

struct Entry {
    QString category;
    QString palette;
    QString name;
    std::array<QString, kColourCount> colours;
    // The columns stored as something other than a clean text, in column order, each at most once; their texts
    // above hold what the program shows for them. Empty for nearly every entry. The tool's CSV and JSON write and
    // read these values, so that an export and its import give back every stored value exactly; the other formats
    // write the texts.
    std::vector<ExactValue> exact = {}; // a default, so a brace list of the texts alone is complete

    friend bool operator==(const Entry&, const Entry&) = default;
};

// The texts by column position (0 category … 5 colour 3), for code that walks all six the same way: the
// statements, the search, the list's row text.
inline const QString& entryText(const Entry& entry, std::size_t column) {
    switch (column) {
    case 0:
        return entry.category;
    case 1:
        return entry.palette;
    case 2:
        return entry.name;
    default:
        return entry.colours[column - 3];
    }
}

inline QString& entryText(Entry& entry, std::size_t column) {
    return const_cast<QString&>(entryText(static_cast<const Entry&>(entry), column));
}

// The column's exact value, or nullptr when its text is a clean text.
const StoredValue* exactValue(const Entry& entry, std::size_t column);
// Sets a column to a stored value: a clean text becomes the text, anything else what the program shows for it
// with the value kept in 'exact'.
void setStoredValue(Entry& entry, std::size_t column, StoredValue value);
// Sets a column to a clean text, dropping an exact value it had.
void setText(Entry& entry, std::size_t column, const QString& text);
// How long a column's text is for the one text limit: a clean text in UTF-16 units (as QString counts them), a
// text that is not UTF-8 or a blob in bytes, NULL as 0, a number as its digits.
qsizetype textLength(const Entry& entry, std::size_t column);

// The table's column names in the same order.
inline constexpr std::array<const char*, kEntryTextCount> kEntryColumns{"kategorie", "palette", "name",
                                                                        "farbe1",    "farbe2",  "farbe3"};

} // namespace core
