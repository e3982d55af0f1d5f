#pragma once

#include "colour/spaces.h"
#include "exchange/closest_colours.h"
#include "exchange/staged_order.h"
#include "exchange/two_threads.h"

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

// Orders of a collection's entries beyond its own: by how a colour looks (hue, lightness, chroma) and by closeness
// to a colour. They work on the colours a view already holds, read on two threads at once, and give what a
// StagedOrder puts in order, so the view shows its screen before the whole order is made.
namespace exchange {

enum class ColourSort {
    Hue,       // near-greys (OKLCh chroma below 0.02) first, dark to light; then OKLCh hue from 0°, equal hues by L
    Lightness, // OKLab L
    Chroma,    // OKLCh C
};

// The colours of the rows from 'firstRow' on, one row for each place of 'colours', as the rows to order hold them
// (colours the order does not need may be left out). Called from two threads at once, so it may only read.
using ColoursOfRows = std::function<void(std::size_t firstRow, std::span<RowColours> colours)>;

// What rows 0 … rows-1 are ordered by when sorted by their colour 'number'; rows without a colour come last.
std::vector<OrderItem> colourSortItems(std::size_t rows, int number, ColourSort sort, const ColoursOfRows& coloursOf,
                                       const WhileWaiting& whileWaiting);

// The CIEDE2000 difference of each row's closest colour to 'target'; infinity for a row without a colour.
std::vector<double> closestDifferences(std::size_t rows, colour::Lab target, const ColoursOfRows& coloursOf,
                                       const WhileWaiting& whileWaiting);

// The 'count' rows closest to 'target' (their key is their row), closest first, equal differences in row order:
// the head of the order closestDifferences() gives, with the same differences, found without computing most of
// them.
std::vector<CloseRow> closestRows(std::size_t rows, colour::Lab target, std::size_t count,
                                  const ColoursOfRows& coloursOf, const WhileWaiting& whileWaiting);

} // namespace exchange
