#include "exchange/entry_index.h"

#include <QHashFunctions>

namespace exchange {

std::uint64_t hashEntry(const std::array<QByteArrayView, 6>& texts) {
    std::size_t seed = 0x7e55'02a0;
    for (QByteArrayView text : texts) {
        // The length goes in first, so ("ab", "c") and ("a", "bc") hash apart.
        seed = qHash(text.size(), seed);
        seed = qHashBits(text.data(), std::size_t(text.size()), seed);
    }
    return seed;
}

void EntryIndex::add(std::uint64_t hash, std::int64_t rowId) {
    if ((count_ + 1) * 2 > slots_.size())
        grow();
    std::size_t i = home(keyOf(hash));
    while (slots_[i].key != 0)
        i = (i + 1) & mask();
    slots_[i] = {keyOf(hash), rowId};
    ++count_;
}

void EntryIndex::grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
    // The keys are placed directly, without add()'s check for room: the new table has room for all of them.
    for (const Slot& slot : old) {
        if (slot.key == 0)
            continue;
        std::size_t i = home(slot.key);
        while (slots_[i].key != 0)
            i = (i + 1) & mask();
        slots_[i] = slot;
    }
}

} // namespace exchange
