#include "exchange/entry_order.h"

#include "colour/cylinder.h"
#include "colour/delta_e.h"
#include "colour/lab.h"
#include "colour/oklab.h"
#include "core/clean_colour_bytes.h"
#include "core/colour_db.h"
#include "core/statements.h"
#include "exchange/collection_access.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace exchange {
namespace {

// Below this OKLCh chroma a colour reads as a grey: its hue says little (sRGB's greys have none at all).
constexpr double kGreyChroma = 0.02;
// Places of the three kinds of entry in a hue order: greys, colourful ones, ones without a readable Farbe 1.
constexpr double kGreyPlace = 0;
constexpr double kHuePlace = 10;    // above any lightness (0 to 1)
constexpr double kUnreadable = 1e9; // above any hue
constexpr std::size_t kRowsPerRead = 2048;

colour::Rgb8 bytesOf(std::uint32_t packed) {
    return {std::uint8_t(packed & 0xFF), std::uint8_t((packed >> 8) & 0xFF), std::uint8_t(packed >> 16)};
}

// An entry's place, then its lightness for equal places; the key decides what is still equal.
struct SortItem {
    qint64 key;
    double place;
    float lightness;
    double value; // what OrderedEntry reports
};

SortItem itemFor(qint64 key, std::optional<std::uint32_t> packed, ColourSort sort) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    if (!packed)
        return {key, kUnreadable, 0, kNaN};
    const colour::OkLab okLab = colour::toOkLab(bytesOf(*packed));
    const colour::OkLch okLch = colour::toOkLch(okLab);
    const auto lightness = float(okLab.lightness);
    switch (sort) {
    case ColourSort::Lightness:
        return {key, okLab.lightness, lightness, okLab.lightness};
    case ColourSort::Chroma:
        return {key, okLch.chroma, lightness, okLch.chroma};
    case ColourSort::Hue:
        break;
    }
    if (okLch.chroma < kGreyChroma || std::isnan(okLch.hue))
        return {key, kGreyPlace + okLab.lightness, lightness, okLab.lightness};
    return {key, kHuePlace + okLch.hue, lightness, okLch.hue};
}

bool before(const SortItem& first, const SortItem& second) {
    if (first.place != second.place)
        return first.place < second.place;
    if (first.lightness != second.lightness)
        return first.lightness < second.lightness;
    return first.key < second.key;
}

// Runs 'visit' for every row of core::colourColumnsQuery() in one read transaction; false, with the error in
// 'order', when the read failed.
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
        Slot& slot = slots_[(packed * 2654435761u) >> (32 - kSlotBits)];
        if (slot.colour != packed)
            slot = {packed, colour::deltaE2000(target_, colour::toLab(bytesOf(packed)))};
        return slot.deltaE;
    }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFF; // no 24-bit colour
    static constexpr int kSlotBits = 16;
    struct Slot {
        std::uint32_t colour;
        double deltaE;
    };
    colour::Lab target_;
    std::vector<Slot> slots_ = std::vector<Slot>(std::size_t(1) << kSlotBits, Slot{kEmpty, 0});
};

} // namespace

EntryOrder entriesByColour(core::Database& database, const QString& path, ColourSort sort) {
    EntryOrder order;
    std::vector<SortItem> items;
    if (!readEveryRow(database, path, order, [&items, sort](const core::ColourRow& row) {
            items.push_back(itemFor(row.key, core::cleanColourOf(row.colours[0]), sort));
        }))
        return order;
    std::sort(items.begin(), items.end(), before);
    order.entries.reserve(items.size());
    for (const SortItem& item : items)
        order.entries.push_back({item.key, item.value});
    order.ok = true;
    return order;
}

EntryOrder entriesBySimilarity(core::Database& database, const QString& path, colour::Lab target) {
    EntryOrder order;
    DifferenceMemo differences(target);
    if (!readEveryRow(database, path, order, [&](const core::ColourRow& row) {
            double closest = std::numeric_limits<double>::infinity();
            for (const core::ColourTextWords& words : row.colours)
                if (const std::optional<std::uint32_t> packed = core::cleanColourOf(words))
                    closest = std::min(closest, differences.of(*packed));
            order.entries.push_back({row.key, closest});
        }))
        return order;
    // Infinity (no clean colour) sorts last; equal differences in key order.
    std::sort(order.entries.begin(), order.entries.end(), [](const OrderedEntry& first, const OrderedEntry& second) {
        return first.value != second.value ? first.value < second.value : first.key < second.key;
    });
    for (OrderedEntry& entry : order.entries)
        if (std::isinf(entry.value))
            entry.value = std::numeric_limits<double>::quiet_NaN();
    order.ok = true;
    return order;
}

} // namespace exchange
