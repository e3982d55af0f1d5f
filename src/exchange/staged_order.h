#pragma once

#include "exchange/two_threads.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// An order of many rows made in two steps, so a view can show the rows it shows first in their places before
// the rest are: the places of one screen settled in a pass over the rows, then the whole order on two threads.
namespace exchange {

// A row and what it is ordered by, as two words whose plain comparison is the order: sorting a million of them
// compares integers.
struct OrderItem {
    std::uint64_t high;
    std::uint64_t low;
    friend bool operator<(const OrderItem& first, const OrderItem& second) {
        return first.high != second.high ? first.high < second.high : first.low < second.low;
    }
};

// Row 'position' ordered by 'key', equal keys by 'tie', then by position. A key that is not finite means nothing
// to order by: such rows come last, in position order, whichever way the order goes.
OrderItem orderItem(double key, float tie, int position);

class StagedOrder {
public:
    // 'items' in position order (item i made for position i). Descending reverses the order of the rows that have
    // a key.
    StagedOrder(std::vector<OrderItem> items, bool descending);

    std::size_t size() const { return items_.size(); }

    // The place the row at 'position' has in the whole order; only before settle() or finish().
    std::size_t placeOf(int position) const;

    // Puts the rows of places [from, to) there, in order; every other row is on the right side of them, in no
    // particular order. A pass over the rows, not a sort of them.
    void settle(std::size_t from, std::size_t to);

    // The whole order, the rows outside the settled places sorted on two threads.
    void finish(const WhileWaiting& whileWaiting);

    // The rows in their present order: positions()[place] is the row at that place.
    std::vector<int> positions() const;

private:
    int positionOf(const OrderItem& item) const;

    std::vector<OrderItem> items_;
    bool descending_;
    // The places settle() put in order, empty before.
    std::size_t settledFrom_ = 0;
    std::size_t settledTo_ = 0;
};

} // namespace exchange
