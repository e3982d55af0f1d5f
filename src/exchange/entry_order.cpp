#include "exchange/entry_order.h"

#include "colour/cylinder.h"
#include "colour/oklab.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace exchange {
namespace {

// Below this OKLCh chroma a colour reads as a grey: its hue says little (sRGB's greys have none at all).
constexpr double kGreyChroma = 0.02;
// Keys of the two kinds of row a hue order puts first and second: greys by lightness (0 to 1), then the hues.
constexpr double kHueKeyStart = 10;

OrderItem itemFor(int position, PackedColour packed, ColourSort sort) {
    if (!packed)
        return {std::numeric_limits<double>::infinity(), 0, position};
    const colour::OkLab okLab = colour::toOkLab(bytesOf(*packed));
    const auto lightness = float(okLab.lightness);
    if (sort == ColourSort::Lightness)
        return {okLab.lightness, lightness, position};
    const colour::OkLch okLch = colour::toOkLch(okLab);
    if (sort == ColourSort::Chroma)
        return {okLch.chroma, lightness, position};
    if (okLch.chroma < kGreyChroma || std::isnan(okLch.hue))
        return {okLab.lightness, lightness, position};
    return {kHueKeyStart + okLch.hue, lightness, position};
}

} // namespace

std::vector<OrderItem> colourSortItems(std::size_t rows, int number, ColourSort sort, const ColoursOfRow& coloursOf,
                                       const WhileWaiting& whileWaiting) {
    std::vector<OrderItem> items(rows);
    inTwoHalves(
        rows,
        [&](std::size_t begin, std::size_t end) {
            for (std::size_t row = begin; row < end; ++row)
                items[row] = itemFor(int(row), coloursOf(row)[std::size_t(number)], sort);
        },
        whileWaiting);
    return items;
}

std::vector<double> closestDifferences(std::size_t rows, colour::Lab target, const ColoursOfRow& coloursOf,
                                       const WhileWaiting& whileWaiting) {
    std::vector<double> differences(rows);
    // CIEDE2000 is most of the work. Each difference is computed the same way wherever it is, so the values do not
    // depend on the split.
    inTwoHalves(
        rows,
        [&](std::size_t begin, std::size_t end) {
            ColourDistances distances(target);
            for (std::size_t row = begin; row < end; ++row)
                differences[row] = distances.closestOf(coloursOf(row));
        },
        whileWaiting);
    return differences;
}

std::vector<CloseRow> closestRows(std::size_t rows, colour::Lab target, std::size_t count, const ColoursOfRow& coloursOf,
                                  const WhileWaiting& whileWaiting) {
    // Each half keeps its own closest; the closest of both are among them.
    std::vector<CloseRow> halves[2];
    const std::size_t half = rows < kItemsForTwoThreads ? rows : rows / 2;
    const auto rank = [&](std::size_t begin, std::size_t end, std::vector<CloseRow>& out) {
        ClosestRows closest(target, count);
        for (std::size_t row = begin; row < end; ++row)
            closest.add(qint64(row), coloursOf(row));
        out = std::move(closest).sorted();
    };
    if (half == rows)
        rank(0, rows, halves[0]);
    else
        runTogether([&] { rank(0, half, halves[0]); }, [&] { rank(half, rows, halves[1]); }, whileWaiting);
    std::vector<CloseRow> both;
    both.reserve(halves[0].size() + halves[1].size());
    std::merge(halves[0].begin(), halves[0].end(), halves[1].begin(), halves[1].end(), std::back_inserter(both),
               [](const CloseRow& first, const CloseRow& second) {
                   return first.deltaE != second.deltaE ? first.deltaE < second.deltaE : first.key < second.key;
               });
    both.resize(std::min(both.size(), count));
    return both;
}

} // namespace exchange
