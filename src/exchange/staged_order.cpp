#include "exchange/staged_order.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace exchange {

StagedOrder::StagedOrder(std::vector<OrderItem> items, bool descending)
    : items_(std::move(items)), descending_(descending) {}

bool StagedOrder::before(const OrderItem& first, const OrderItem& second) const {
    const bool firstLast = std::isinf(first.key);
    const bool secondLast = std::isinf(second.key);
    if (firstLast || secondLast)
        return firstLast != secondLast ? secondLast : first.position < second.position;
    const OrderItem& lower = descending_ ? second : first;
    const OrderItem& higher = descending_ ? first : second;
    if (lower.key != higher.key)
        return lower.key < higher.key;
    if (lower.tie != higher.tie)
        return lower.tie < higher.tie;
    return lower.position < higher.position;
}

std::size_t StagedOrder::placeOf(int position) const {
    const OrderItem& row = items_[std::size_t(position)];
    return std::size_t(
        std::count_if(items_.begin(), items_.end(), [this, &row](const OrderItem& other) { return before(other, row); }));
}

void StagedOrder::settle(std::size_t from, std::size_t to) {
    to = std::min(to, items_.size());
    from = std::min(from, to);
    const auto less = [this](const OrderItem& first, const OrderItem& second) { return before(first, second); };
    const auto begin = items_.begin();
    if (from > 0)
        std::nth_element(begin, begin + std::ptrdiff_t(from), items_.end(), less);
    if (to < items_.size())
        std::nth_element(begin + std::ptrdiff_t(from), begin + std::ptrdiff_t(to), items_.end(), less);
    std::sort(begin + std::ptrdiff_t(from), begin + std::ptrdiff_t(to), less);
    settledFrom_ = from;
    settledTo_ = to;
}

void StagedOrder::finish(const WhileWaiting& whileWaiting) {
    const auto less = [this](const OrderItem& first, const OrderItem& second) { return before(first, second); };
    using Range = std::pair<std::size_t, std::size_t>;
    Range first{0, settledFrom_};
    Range second{settledTo_, items_.size()};
    const auto length = [](const Range& range) { return range.second - range.first; };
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
                         begin + std::ptrdiff_t(first.second), less);
        second = {middle, first.second};
        first.second = middle;
    }
    const auto sortRange = [this, &less](const Range& range) {
        std::sort(items_.begin() + std::ptrdiff_t(range.first), items_.begin() + std::ptrdiff_t(range.second), less);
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
        positions[place] = items_[place].position;
    return positions;
}

} // namespace exchange
