#include "exchange/entry_index.h"

#include <QHashFunctions>
#include <cstdlib>
#include <new>
#include <span>
#include <sys/mman.h>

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

namespace {

// A table of count free slots. calloc hands out a big block as fresh pages that are already zero, so no pass
// clears them; and where the kernel offers large pages they back the table: a look-up lands on a random slot,
// and with 4 KiB pages nearly every one of them would also miss the address cache and fault the page in.
void* zeroedSlots(std::size_t count, std::size_t slotBytes) {
    void* memory = std::calloc(count, slotBytes);
    if (!memory)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;
    const std::uintptr_t first = (std::uintptr_t(memory) + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t end = (std::uintptr_t(memory) + count * slotBytes) & ~(kLargePage - 1);
    if (end > first)
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
    return memory;
}

} // namespace

void EntryIndex::Free::operator()(Slot* table) const {
    std::free(table);
}

void EntryIndex::add(std::uint64_t hash, std::int64_t rowId) {
    if ((count_ + 1) * 2 > capacity_)
        grow();
    std::size_t i = home(keyOf(hash));
    while (slots_[i].key != 0)
        i = (i + 1) & mask();
    slots_[i] = {keyOf(hash), rowId};
    ++count_;
}

void EntryIndex::grow() {
    const std::unique_ptr<Slot[], Free> old = std::move(slots_);
    const std::size_t oldCapacity = capacity_;
    capacity_ = oldCapacity == 0 ? 1024 : oldCapacity * 2;
    slots_.reset(static_cast<Slot*>(zeroedSlots(capacity_, sizeof(Slot))));
    // The keys are placed directly, without add()'s check for room: the new table has room for all of them.
    for (const Slot& slot : std::span(old.get(), oldCapacity)) {
        if (slot.key == 0)
            continue;
        std::size_t i = home(slot.key);
        while (slots_[i].key != 0)
            i = (i + 1) & mask();
        slots_[i] = slot;
    }
}

} // namespace exchange
