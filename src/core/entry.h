#pragma once

#include <QString>
#include <array>
#include <cstddef>

// One colour entry: the six texts of a row of the table colours, in the order of its columns. The window
// program, the collection tool and the palette formats all pass entries as this one type.
namespace core {

constexpr std::size_t kColourCount = 3;
constexpr std::size_t kEntryTextCount = 3 + kColourCount;

struct Entry {
    QString category;
    QString palette;
    QString name;
    std::array<QString, kColourCount> colours;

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

// The table's column names in the same order.
inline constexpr std::array<const char*, kEntryTextCount> kEntryColumns{"kategorie", "palette", "name",
                                                                        "farbe1",    "farbe2",  "farbe3"};

} // namespace core
