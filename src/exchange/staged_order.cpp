#include "exchange/staged_order.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace exchange {

namespace {

constexpr std::uint64_t kNoKey = ~std::uint64_t(0);

// Bits of a number that compare as the number does: flip the sign bit of a positive one, every bit of a negative.
std::uint64_t orderedBits(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value == 0.0 ? 0.0 : value); // -0 as 0
    return bits >> 63 ? ~bits : bits | (std::uint64_t(1) << 63);
}
std::uint32_t orderedBits(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value == 0.0f ? 0.0f : value);
    return bits >> 31 ? ~bits : bits | (std::uint32_t(1) << 31);
}

} // namespace

// Rows with a key: the key's bits, then the tie's and the position's. Rows without: all ones (no finite key's
// bits are all ones, nor turned round), then the position.
OrderItem orderItem(double key, float tie, int position) {
    const auto row = std::uint32_t(position);
    if (!std::isfinite(key))
        return {kNoKey, row};
    return {orderedBits(key), std::uint64_t(orderedBits(tie)) << 32 | row};
}

// A descending order turns the words of the rows with a key round, which reverses their order among themselves.
StagedOrder::StagedOrder(std::vector<OrderItem> items, bool descending)
    : items_(std::move(items)), descending_(descending) {
    if (descending_)
        for (OrderItem& item : items_)
            if (item.high != kNoKey)
                item = {~item.high, ~item.low};
}

int StagedOrder::positionOf(const OrderItem& item) const {
    return int(std::uint32_t(descending_ && item.high != kNoKey ? ~item.low : item.low));
}

std::size_t StagedOrder::placeOf(int position) const {
    const OrderItem row = items_[std::size_t(position)];
    return std::size_t(
        std::count_if(items_.begin(), items_.end(), [&row](const OrderItem& other) { return other < row; }));
}

void StagedOrder::settle(std::size_t from, std::size_t to) {
    to = std::min(to, items_.size());
    from = std::min(from, to);
    const auto begin = items_.begin();
    if (from > 0)
        std::nth_element(begin, begin + std::ptrdiff_t(from), items_.end());
    if (to < items_.size())
        std::nth_element(begin + std::ptrdiff_t(from), begin + std::ptrdiff_t(to), items_.end());
    std::sort(begin + std::ptrdiff_t(from), begin + std::ptrdiff_t(to));
    settledFrom_ = from;
    settledTo_ = to;
}

void StagedOrder::finish(const WhileWaiting& whileWaiting) {
    using Range = std::pair<std::size_t, std::size_t>;
    Range first{0, settledFrom_};
    Range second{settledTo_, items_.size()};
    const auto length = [](const Range& range) {
        return range.second - range.first;
    };
    // Two threads take about equal shares: a range much larger than the other is split at its middle first, and
    // the smaller one goes with a half of it.
    Range extra{0, 0};
    if (length(first) < length(second))
        std::swap(first, second);
    if (length(second) < length(first) / 3) {
        extra = second;
        const std::size_t middle = first.first + length(first) / 2;
        const auto begin = items_.begin();
        std::nth_element(begin + std::ptrdiff_t(first.first), begin + std::ptrdiff_t(middle),
                         begin + std::ptrdiff_t(first.second));
        second = {middle, first.second};
        first.second = middle;
    }
    const auto sortRange = [this](const Range& range) {
        std::sort(items_.begin() + std::ptrdiff_t(range.first), items_.begin() + std::ptrdiff_t(range.second));
    };
    if (items_.size() < kItemsForTwoThreads) {
        sortRange(first);
        sortRange(second);
        sortRange(extra);
    } else {
        runTogether([&] { sortRange(first); },
                    [&] {
                        sortRange(second);
                        sortRange(extra);
                    },
                    whileWaiting);
    }
    settledFrom_ = 0;
    settledTo_ = items_.size();
}

std::vector<int> StagedOrder::positions() const {
    std::vector<int> positions(items_.size());
    for (std::size_t place = 0; place < items_.size(); ++place)
        positions[place] = positionOf(items_[place]);
    return positions;
}

} // namespace exchange
