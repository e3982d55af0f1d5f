#include "exchange/entry_order.h"

#include "colour/cylinder.h"
#include "colour/delta_e.h"
#include "colour/lab.h"
#include "colour/oklab.h"
#include "core/clean_colour_bytes.h"
#include "core/colour_db.h"
#include "core/statements.h"
#include "exchange/collection_access.h"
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
constexpr std::size_t kRowsPerRead = 2048;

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

// Runs 'visit' for every row of core::colourColumnsQuery(), in key order; false, with the error in 'order', when
// the read failed.
template <typename Visit>
bool readEveryRow(core::Database& database, const QString& path, EntryOrder& order, Visit visit) {
    // One pass from the first page to the last reads no page twice: a large cache would only be memory to fill.
    database.setPageCachePages(core::kSmallPageCachePages);
    core::Statement rows = database.prepare(core::colourColumnsQuery());
    if (!rows.isValid()) {
        order.error = failureText(database, path);
        return false;
    }
    std::vector<core::ColourRow> batch(kRowsPerRead);
    for (std::size_t filled = batch.size(); filled == batch.size();) {
        filled = rows.readColourRows(batch);
        for (std::size_t i = 0; i < filled; ++i)
            visit(batch[i]);
    }
    if (!rows.finished()) {
        order.error = failureText(rows.resultCode(), database.errorMessage(), path);
        return false;
    }
    return true;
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

// The entries in the positions' order, each with its position's value.
EntryOrder entriesAt(const std::vector<qint64>& keys, const PositionOrder& order) {
    EntryOrder entries;
    entries.entries.reserve(order.positions.size());
    for (int position : order.positions)
        entries.entries.push_back({keys[std::size_t(position)], order.values[std::size_t(position)]});
    entries.ok = true;
    return entries;
}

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
    const std::size_t half = rows.size() < kRowsPerRead ? rows.size() : rows.size() / 2;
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

EntryOrder entriesByColour(core::Database& database, const QString& path, ColourSort sort) {
    EntryOrder order;
    std::vector<qint64> keys;
    std::vector<PackedColour> colours;
    if (!readEveryRow(database, path, order, [&keys, &colours](const core::ColourRow& row) {
            keys.push_back(row.key);
            colours.push_back(core::cleanColourOf(row.colours[0]));
        }))
        return order;
    return entriesAt(keys, orderOfColours(colours, sort));
}

EntryOrder entriesBySimilarity(core::Database& database, const QString& path, colour::Lab target) {
    EntryOrder order;
    std::vector<qint64> keys;
    std::vector<std::array<PackedColour, 3>> colours;
    if (!readEveryRow(database, path, order, [&keys, &colours](const core::ColourRow& row) {
            keys.push_back(row.key);
            colours.push_back({core::cleanColourOf(row.colours[0]), core::cleanColourOf(row.colours[1]),
                               core::cleanColourOf(row.colours[2])});
        }))
        return order;
    return entriesAt(keys, orderByCloseness(colours, target));
}

} // namespace exchange
