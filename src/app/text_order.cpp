#include "app/text_order.h"

#include <QByteArrayView>
#include <QCollator>
#include <QHashFunctions>
#include <QLocale>
#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <deque>
#include <numeric>
#include <optional>

namespace app {
namespace {

// Calls 'whileWaiting' every kInterval of work on this thread; the clock is read once per kSteps steps.
class Pacer {
public:
    explicit Pacer(const exchange::WhileWaiting& whileWaiting) : whileWaiting_(whileWaiting) {}
    void step() {
        if (!whileWaiting_ || ++steps_ % kSteps != 0)
            return;
        const Clock::time_point now = Clock::now();
        if (now - last_ >= kInterval) {
            whileWaiting_();
            last_ = Clock::now();
        }
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr unsigned kSteps = 4096;
    static constexpr std::chrono::milliseconds kInterval{50};
    const exchange::WhileWaiting& whileWaiting_;
    unsigned steps_ = 0;
    Clock::time_point last_ = Clock::now();
};

// The distinct texts met, each with the number of its first meeting. A table of its own (open addressing over the
// texts' numbers): Qt's and the standard library's hash tables spend most of a million-row scan allocating.
class DistinctTexts {
public:
    explicit DistinctTexts(std::size_t atMost) : slots_(std::bit_ceil(2 * atMost + 2), kEmpty) {}

    int idOf(QByteArrayView text) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = qHash(text) & mask;; slot = (slot + 1) & mask) {
            if (slots_[slot] == kEmpty) {
                slots_[slot] = int(texts_.size());
                texts_.push_back(text);
                return slots_[slot];
            }
            if (texts_[std::size_t(slots_[slot])] == text)
                return slots_[slot];
        }
    }
    const std::vector<QByteArrayView>& texts() const { return texts_; }

private:
    static constexpr int kEmpty = -1;
    std::vector<int> slots_; // at most half of them taken, so a search ends soon
    std::vector<QByteArrayView> texts_;
};

QCollator germanCollator() {
    QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
    collator.setNumericMode(true);
    return collator;
}

} // namespace

std::vector<exchange::OrderItem> textOrderItems(const gui::RowStore& rows, int column,
                                                const exchange::WhileWaiting& whileWaiting) {
    // Each distinct text once, by its UTF-8 bytes as the list keeps them; the texts of a row kept as UTF-16 are
    // converted (and kept here, where a view of them stays valid).
    const int count = rows.rowCount();
    std::deque<QByteArray> converted;
    DistinctTexts distinct(std::size_t(std::max(count, 0)));
    std::vector<int> idOfRow(std::size_t(std::max(count, 0)));
    Pacer pacer(whileWaiting);
    rows.forEachRowUtf8(0, count, [&](int row, QByteArrayView utf8) {
        std::array<QByteArrayView, 1> cell;
        if (utf8.isNull()) {
            converted.push_back(rows.cell(row, column).toUtf8());
            cell[0] = converted.back();
        } else {
            gui::RowStore::cellsOfRow(utf8, column, cell);
        }
        idOfRow[std::size_t(row)] = distinct.idOf(cell[0]);
        pacer.step();
    });

    // The collator's key of each distinct text, then the texts in the keys' order.
    const std::vector<QByteArrayView>& texts = distinct.texts();
    std::vector<std::optional<QCollatorSortKey>> keys(texts.size());
    exchange::inTwoHalves(
        texts.size(),
        [&](std::size_t begin, std::size_t end) {
            const QCollator collator = germanCollator();
            for (std::size_t i = begin; i < end; ++i)
                keys[i].emplace(collator.sortKey(gui::RowStore::textOfUtf8(texts[i])));
        },
        whileWaiting);
    std::vector<int> byKey(texts.size());
    std::iota(byKey.begin(), byKey.end(), 0);
    const auto before = [&keys](int first, int second) {
        const int compared = keys[std::size_t(first)]->compare(*keys[std::size_t(second)]);
        return compared != 0 ? compared < 0 : first < second;
    };
    const auto middle = byKey.begin() + std::ptrdiff_t(byKey.size() / 2);
    exchange::runTogether([&] { std::sort(byKey.begin(), middle, before); },
                          [&] { std::sort(middle, byKey.end(), before); }, whileWaiting);
    // The merge and what follows take a while at a million texts too: on another thread, while this one paints.
    std::vector<exchange::OrderItem> items(idOfRow.size());
    exchange::runTogether(
        [&] {
            std::inplace_merge(byKey.begin(), middle, byKey.end(), before);
            // Texts the collator takes for equal (no two do at its default strength, but a locale may) share a
            // rank, so their rows keep the rows' order among themselves.
            std::vector<double> rank(texts.size());
            for (std::size_t place = 0; place < byKey.size(); ++place) {
                const auto text = std::size_t(byKey[place]);
                const auto previous = place > 0 ? std::size_t(byKey[place - 1]) : text;
                rank[text] = place > 0 && keys[text]->compare(*keys[previous]) == 0 ? rank[previous] : double(place);
            }
            for (std::size_t row = 0; row < items.size(); ++row)
                items[row] = exchange::orderItem(rank[std::size_t(idOfRow[row])], 0, int(row));
        },
        [] {}, whileWaiting);
    return items;
}

} // namespace app
