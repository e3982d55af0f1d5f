#include "exchange/entry_order.h"

#include "colour/oklab.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace exchange {
namespace {

// Below this OKLCh chroma a colour reads as a grey: its hue says little (sRGB's greys have none at all).
constexpr double kGreyChroma = 0.02;
// Keys of the two kinds of row a hue order puts first and second: greys by lightness (0 to 1), then the hues.
constexpr double kHueKeyStart = 10;

// A number that grows with the angle of (a, b) from 0° to 360° as the angle does, exactly, without its
// trigonometry: 0 to 4, a quarter turn each, a quarter being b / (|a| + |b|) as it grows with the angle.
double angleOrder(double a, double b) {
    const double share = b / (std::abs(a) + std::abs(b));
    if (a < 0)
        return 2.0 - share;
    return b < 0 ? 4.0 + share : share;
}

OrderItem itemFor(int position, PackedColour packed, ColourSort sort) {
    if (!packed)
        return orderItem(std::numeric_limits<double>::infinity(), 0, position);
    const colour::OkLab okLab = colour::toOkLab(bytesOf(*packed));
    const auto lightness = float(okLab.lightness);
    if (sort == ColourSort::Lightness)
        return orderItem(okLab.lightness, lightness, position);
    // OKLCh's chroma as colour::toOkLch computes it.
    const double chroma = std::sqrt(okLab.a * okLab.a + okLab.b * okLab.b);
    if (sort == ColourSort::Chroma)
        return orderItem(chroma, lightness, position);
    if (chroma < kGreyChroma)
        return orderItem(okLab.lightness, lightness, position);
    // The hue angle's order, which is all a sort needs of it.
    return orderItem(kHueKeyStart + angleOrder(okLab.a, okLab.b), lightness, position);
}

// each(row, colours) for the rows from 'begin' to 'end', their colours read a few hundred rows at a time.
template <typename Each>
void forEachRow(std::size_t begin, std::size_t end, const ColoursOfRows& coloursOf, Each&& each) {
    constexpr std::size_t kRowsPerRead = 256;
    std::array<RowColours, kRowsPerRead> read;
    for (std::size_t first = begin; first < end; first += kRowsPerRead) {
        const std::size_t count = std::min(kRowsPerRead, end - first);
        coloursOf(first, std::span<RowColours>(read).first(count));
        for (std::size_t i = 0; i < count; ++i)
            each(first + i, read[i]);
    }
}

} // namespace

std::vector<OrderItem> colourSortItems(std::size_t rows, int number, ColourSort sort, const ColoursOfRows& coloursOf,
                                       const WhileWaiting& whileWaiting) {
    std::vector<OrderItem> items(rows);
    inTwoHalves(
        rows,
        [&](std::size_t begin, std::size_t end) {
            forEachRow(begin, end, coloursOf, [&](std::size_t row, const RowColours& colours) {
                items[row] = itemFor(int(row), colours[std::size_t(number)], sort);
            });
        },
        whileWaiting);
    return items;
}

std::vector<double> closestDifferences(std::size_t rows, colour::Lab target, const ColoursOfRows& coloursOf,
                                       const WhileWaiting& whileWaiting) {
    std::vector<double> differences(rows);
    // CIEDE2000 is most of the work. Each difference is computed the same way wherever it is, so the values do not
    // depend on the split.
    inTwoHalves(
        rows,
        [&](std::size_t begin, std::size_t end) {
            ColourDistances distances(target);
            forEachRow(begin, end, coloursOf, [&](std::size_t row, const RowColours& colours) {
                differences[row] = distances.closestOf(colours);
            });
        },
        whileWaiting);
    return differences;
}

std::vector<CloseRow> closestRows(std::size_t rows, colour::Lab target, std::size_t count,
                                  const ColoursOfRows& coloursOf, const WhileWaiting& whileWaiting) {
    // Each half keeps its own closest; the closest of both are among them.
    std::vector<CloseRow> halves[2];
    inTwoHalves(
        rows,
        [&](std::size_t begin, std::size_t end) {
            ClosestRows closest(target, count);
            forEachRow(begin, end, coloursOf,
                       [&closest](std::size_t row, const RowColours& colours) { closest.add(qint64(row), colours); });
            halves[begin == 0 ? 0 : 1] = std::move(closest).sorted();
        },
        whileWaiting);
    std::vector<CloseRow> both;
    both.reserve(halves[0].size() + halves[1].size());
    std::merge(halves[0].begin(), halves[0].end(), halves[1].begin(), halves[1].end(), std::back_inserter(both),
               closer);
    both.resize(std::min(both.size(), count));
    return both;
}

} // namespace exchange
