#pragma once

#include "colour/spaces.h"
#include "exchange/packed_colours.h"

#include <QtGlobal>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

// The CIEDE2000 differences (kL = kC = kH = 1) of many colours to one, as the tool's "similar" and the window's
// closeness order take them: each computed once for a colour met again, and passed over where a lower bound shows
// the colour is farther than what is wanted. Every difference that is computed is computed the same way, so each
// is exactly what a full scan would give.
namespace exchange {

// A colour as read from a clean "r,g,b" text (red + 256 × green + 65536 × blue), nothing for any other text.
using PackedColour = std::optional<std::uint32_t>;
using RowColours = std::array<PackedColour, 3>;

class ColourDistances {
public:
    explicit ColourDistances(colour::Lab target);

    // Colours farther than 'limit' may be passed over by within() from now on.
    void setLimit(double limit);
    // The difference, or nothing when the colour is certainly farther than the limit.
    std::optional<double> within(std::uint32_t packed);

    // The difference of the closest of a row's colours; infinity for a row without a colour.
    double closestOf(const RowColours& colours);

private:
    double lowerBoundSquared(colour::Lab lab) const;
    double computed(std::uint32_t packed, colour::Lab lab);

    colour::Lab target_;
    std::array<std::array<double, 256>, 3> luminance_{};
    double targetChroma_;
    double limitSquared_ = std::numeric_limits<double>::infinity();
    double lowest_ = -std::numeric_limits<double>::infinity();
    double highest_ = std::numeric_limits<double>::infinity();
    RememberedDifferences<12> remembered_;
};

// A row among the closest: its key (a rowid, or a list's position), its difference, and the colour that matched.
struct CloseRow {
    double deltaE = 0;
    qint64 key = 0;
    int colourNumber = 0; // 1, 2 or 3; the lower number on a tie
    std::uint32_t colour = 0;
};

// The order of closeness: the smaller difference first, equal differences in key order.
bool closer(const CloseRow& first, const CloseRow& second);

// The 'count' rows closest to a colour among those added, closest first, equal differences in key order.
class ClosestRows {
public:
    ClosestRows(colour::Lab target, std::size_t count);

    void add(qint64 key, const RowColours& colours);
    std::vector<CloseRow> sorted() &&;

private:
    bool full() const { return heap_.size() == count_; }

    ColourDistances distances_;
    std::size_t count_;
    std::vector<CloseRow> heap_; // the farthest on top
};

} // namespace exchange
