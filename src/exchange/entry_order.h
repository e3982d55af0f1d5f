#pragma once

#include "colour/spaces.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Orders of a collection's entries beyond its own: by how a colour looks (hue, lightness, chroma) and by closeness
// to a colour, as positions of the colours given, so a view orders the rows it holds without sorting their texts.
namespace exchange {

enum class ColourSort {
    Hue,       // near-greys (OKLCh chroma below 0.02) first, dark to light; then OKLCh hue from 0°, equal hues by L
    Lightness, // OKLab L
    Chroma,    // OKLCh C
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

} // namespace exchange
