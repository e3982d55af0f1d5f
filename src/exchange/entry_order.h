#pragma once

#include "colour/spaces.h"
#include "core/database.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Orders of a collection's entries beyond its own: by how a colour looks (hue, lightness, chroma) and by closeness
// to a colour. Each reads every entry's key and colours in one pass and orders the keys in memory, so a view can
// show its rows by key without sorting their texts.
namespace exchange {

enum class ColourSort {
    Hue,       // near-greys (OKLCh chroma below 0.02) first, dark to light; then OKLCh hue from 0°, equal hues by L
    Lightness, // OKLab L
    Chroma,    // OKLCh C
};

struct OrderedEntry {
    qint64 key = 0;
    // What the entry is ordered by: the sort's quantity (hue in degrees for a colourful Farbe 1, its lightness for a
    // near-grey), or the CIEDE2000 difference; NaN for an entry without a colour to order by.
    double value = 0;
};

struct EntryOrder {
    std::vector<OrderedEntry> entries;
    bool ok = false;
    QString error; // German, when the read failed
};

// A colour as read from a clean "r,g,b" text (red + 256 × green + 65536 × blue), nothing for any other text.
using PackedColour = std::optional<std::uint32_t>;

// Positions 0 … n-1 in an order, and for each position (not each place) what it is ordered by.
struct PositionOrder {
    std::vector<int> positions;
    std::vector<double> values; // NaN for a position without a colour to order by
};

// The positions of 'colours' in the order 'sort' gives them; equal places keep the positions' order, and
// positions without a colour come last.
PositionOrder orderOfColours(std::span<const PackedColour> colours, ColourSort sort);

// The positions of rows of three colours by the CIEDE2000 difference of each row's closest colour to 'target',
// closest first; equal differences keep the positions' order, and rows without a colour come last.
PositionOrder orderByCloseness(std::span<const std::array<PackedColour, 3>> rows, colour::Lab target);

// Every entry by its Farbe 1, ascending. Equal places keep the key order; entries whose Farbe 1 is no clean "r,g,b"
// come last, in key order.
EntryOrder entriesByColour(core::Database& database, const QString& path, ColourSort sort);

// Every entry by the CIEDE2000 difference of its closest clean colour to 'target', closest first and equal
// differences in key order: for any count, the first entries are those `tessora-db similar` names. Entries without
// a clean colour come last, in key order.
EntryOrder entriesBySimilarity(core::Database& database, const QString& path, colour::Lab target);

} // namespace exchange
