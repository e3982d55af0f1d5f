#include "exchange/entry_order.h"

#include "colour/cylinder.h"
#include "colour/delta_e.h"
#include "colour/lab.h"
#include "colour/oklab.h"
#include "exchange/packed_colours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <thread>

namespace exchange {
namespace {

// Below this OKLCh chroma a colour reads as a grey: its hue says little (sRGB's greys have none at all).
constexpr double kGreyChroma = 0.02;
// Places of the three kinds of entry in a hue order: greys, colourful ones, ones without a readable Farbe 1.
constexpr double kGreyPlace = 0;
constexpr double kHuePlace = 10;    // above any lightness (0 to 1)
constexpr double kUnreadable = 1e9; // above any hue
// Fewer rows than this are not worth a second thread.
constexpr std::size_t kRowsForTwoThreads = 2048;

// A position's place, then its lightness for equal places; the position decides what is still equal.
struct SortItem {
    int position;
    double place;
    float lightness;
    double value; // what the order reports
};

SortItem itemFor(int position, PackedColour packed, ColourSort sort) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    if (!packed)
        return {position, kUnreadable, 0, kNaN};
    const colour::OkLab okLab = colour::toOkLab(bytesOf(*packed));
    const colour::OkLch okLch = colour::toOkLch(okLab);
    const auto lightness = float(okLab.lightness);
    switch (sort) {
    case ColourSort::Lightness:
        return {position, okLab.lightness, lightness, okLab.lightness};
    case ColourSort::Chroma:
        return {position, okLch.chroma, lightness, okLch.chroma};
    case ColourSort::Hue:
        break;
    }
    if (okLch.chroma < kGreyChroma || std::isnan(okLch.hue))
        return {position, kGreyPlace + okLab.lightness, lightness, okLab.lightness};
    return {position, kHuePlace + okLch.hue, lightness, okLch.hue};
}

bool before(const SortItem& first, const SortItem& second) {
    if (first.place != second.place)
        return first.place < second.place;
    if (first.lightness != second.lightness)
        return first.lightness < second.lightness;
    return first.position < second.position;
}

// The CIEDE2000 difference of each colour to the target, computed once for colours met again.
class DifferenceMemo {
public:
    explicit DifferenceMemo(colour::Lab target) : target_(target) {}

    double of(std::uint32_t packed) {
        if (const std::optional<double> known = remembered_.find(packed))
            return *known;
        const double deltaE = colour::deltaE2000(target_, colour::toLab(bytesOf(packed)));
        remembered_.remember(packed, deltaE);
        return deltaE;
    }

private:
    colour::Lab target_;
    RememberedDifferences<16> remembered_;
};

} // namespace

PositionOrder orderOfColours(std::span<const PackedColour> colours, ColourSort sort) {
    std::vector<SortItem> items;
    items.reserve(colours.size());
    for (std::size_t position = 0; position < colours.size(); ++position)
        items.push_back(itemFor(int(position), colours[position], sort));
    std::sort(items.begin(), items.end(), before);
    PositionOrder order;
    order.positions.reserve(items.size());
    order.values.resize(items.size());
    for (const SortItem& item : items) {
        order.positions.push_back(item.position);
        order.values[std::size_t(item.position)] = item.value;
    }
    return order;
}

// Each row's closest difference, infinity for a row without a colour.
void closestDifferences(std::span<const std::array<PackedColour, 3>> rows, colour::Lab target, std::span<double> out) {
    DifferenceMemo differences(target);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        double closest = std::numeric_limits<double>::infinity();
        for (const PackedColour& packed : rows[row])
            if (packed)
                closest = std::min(closest, differences.of(*packed));
        out[row] = closest;
    }
}

PositionOrder orderByCloseness(std::span<const std::array<PackedColour, 3>> rows, colour::Lab target) {
    PositionOrder order;
    order.values.resize(rows.size());
    // CIEDE2000 for every colour is most of the work: the second half of the rows on a thread of its own. Each
    // difference is computed the same way wherever it is, so the values do not depend on the split.
    const std::size_t half = rows.size() < kRowsForTwoThreads ? rows.size() : rows.size() / 2;
    std::thread secondHalf(
        [&] { closestDifferences(rows.subspan(half), target, std::span<double>(order.values).subspan(half)); });
    closestDifferences(rows.first(half), target, std::span<double>(order.values).first(half));
    secondHalf.join();
    order.positions.resize(rows.size());
    for (std::size_t position = 0; position < rows.size(); ++position)
        order.positions[position] = int(position);
    // Infinity (no colour) sorts last; equal differences in the positions' order.
    std::stable_sort(order.positions.begin(), order.positions.end(), [&order](int first, int second) {
        return order.values[std::size_t(first)] < order.values[std::size_t(second)];
    });
    for (double& value : order.values)
        if (std::isinf(value))
            value = std::numeric_limits<double>::quiet_NaN();
    return order;
}

} // namespace exchange
